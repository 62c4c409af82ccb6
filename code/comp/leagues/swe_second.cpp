// The Swedish third level: six regional groups, the promotion and relegation play-offs and the saved numbers
// of the lower-division clubs that come up directly.
#include "code/comp/leagues/sweden.h"

#include <algorithm>
#include <iterator>

#include "base/comp_text.h"
#include "base/report.h"
#include "code/comp/comp_news_text.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_stats.h"
#include "code/comp/comp_util.h"
#include "code/comp/cup_entrant.h"
#include "code/comp/cup_stage.h"
#include "code/comp/league_stage.h"
#include "code/comp/leagues/group_level.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/services/club_records.h"
#include "code/services/matchday.h"
#include "code/services/service_slot.h"
#include "platform/little_endian.h"

namespace {

// The string holds 22 dates, the same number that create_schedule passes beside it, and a group of
// twelve playing home and away needs 2 x 11 = 22 rounds. A date added or dropped means changing
// that count too.
constexpr const char* swe_second_league_group_rows =
    "6/4, 13/4, 20/4, 27/4, 4/5, 11/5, 18/5, 7/6, 19/7, 2/8, 9/8, 16/8, 23/8, 30/8, 6/9, 13/9, 20/9, 4/10, 18/10, "
    "25/10, 31/10 Sa, 8/11";
constexpr std::int16_t swe_second_league_north_code = 1132;
constexpr std::int16_t swe_second_league_promotion_code = 1080;
constexpr std::int16_t relegation_code = 1106;
constexpr int swe_second_league_promotion_stage = 5;
constexpr int relegation_stage = 6;

// Overwrites whatever fate the row had, so it has to run after the table is filled and before
// results give out fates. set_teams does this for the level's own table and create_group for the
// other five.
void swe_second_league_mark_reserve_sides(LEAGUE& group)
{
    for (LEAGUE_TABLE_ROW& row : group.table.rows)
        if (CLUB* club = database_tables().clubs.get(row.team); club && is_reserve_side(*club)) row.fate = fate_barred;
}

// The club holding a fate in a group table (the first such row), -1 none.
std::int32_t club_with_fate(const LEAGUE* group, std::uint8_t fate)
{
    // A group that was not built gives the same -1 as a group where no club holds the fate, so
    // callers need a single test for both.
    if (!group) return -1;
    for (const LEAGUE_TABLE_ROW& row : group->table.rows)
        if (row.fate == fate) return row.team;
    return -1;
}

}  // namespace

// North comes first because it is the level's own table (stage -1); the other five follow as
// stages 0 to 4. This is not the order of swedish_regional_groups, so an index into one list must
// not be used on the other.
std::vector<std::int32_t> swedish_third_level_groups()
{
    return {SWEDISH_SECOND_DIVISION_NORTH,         SWEDISH_SECOND_DIVISION_EAST_SVEALAND,
            SWEDISH_SECOND_DIVISION_WEST_SVEALAND, SWEDISH_SECOND_DIVISION_EAST_GOTALAND,
            SWEDISH_SECOND_DIVISION_WEST_GOTALAND, SWEDISH_SECOND_DIVISION_SOUTH_GOTALAND};
}

SWE_SECOND::SWE_SECOND(const DIVISION_ROW& row, std::int16_t year, CLUB_COMP* competition)
    : GROUPED_LEVEL(row, swedish_third_level_groups, stage_total)
{
    // Filled before the restore, so the numbers read from a saved season replace the -1 marks and
    // are not wiped by them.
    promoted_club_numbers.fill(-1);
    if (restore_season(year, competition)) return;
    stage_count = stage_total;
    stages.resize(stage_total);
    // The first season of a game plays without squad numbers.
    first_season_ = true;
    // setup_rules reads first_season_, so the flag must be up before the build begins and down
    // again afterwards, or later seasons would lose their options as well. The groups are built
    // only when the level itself was.
    if (build_new()) build_groups();
    first_season_ = false;
}

int SWE_SECOND::setup_rules()
{
    const int taken = GROUPED_LEVEL::setup_rules();
    // Has to follow the base call, since it clears the options as a whole, including any the base
    // has just set.
    if (first_season_) options = 0;
    return taken;
}

bool SWE_SECOND::create_schedule(int stage, COMP_SCHEDULE& schedule)
{
    // Stage -1 is the level's own table. The round code rises with the stage: -1 gives 1132, 2
    // gives 1135 and 4 gives 1137.
    if (stage >= -1 && stage <= 4)
        return notation_schedule(schedule, season_year, "Su pm []", swe_second_league_group_rows, 22,
                                 static_cast<std::int16_t>(swe_second_league_north_code + stage + 1));
    if (stage == swe_second_league_promotion_stage) {
        const ROUND_LAYOUT layout = {9, 11, 0, 0, 15, 11, 0, 6, 1, 160, 6, 3, 6, 0, 2, 0, 3, 7};
        return one_round_schedule(schedule, layout, swe_second_league_promotion_code, season_year);
    }
    if (stage == relegation_stage) {
        const ROUND_LAYOUT first = {9, 11, 0, 0, 15, 11, 0, 6, 1, 10, 12, 6, 12, 0, 2, 0, 3, 7};
        const ROUND_LAYOUT second = {23, 11, 0, 0, 29, 11, 0, 6, 1, 20, 12, 6, 6, 12, 2, round_rule_seeded_draw, 3, 7};
        schedule.match_days_kind = false;
        schedule.round_code = relegation_code;
        // The rounds must stand in playing order: create_relegation_playoff hands this list
        // unchanged to start_knockout_stage.
        schedule.rounds = {make_round(first, 0, season_year), make_round(second, 1, season_year)};
        return true;
    }
    return false;
}

int SWE_SECOND::set_teams()
{
    const int made = GROUPED_LEVEL::set_teams();
    if (made) swe_second_league_mark_reserve_sides(*this);
    return made;
}

bool SWE_SECOND::create_group(int i)
{
    // The code must equal the one create_schedule works out for the same stage: i = 0 gives 1133
    // in both places.
    LEAGUE* group = build_group(i, static_cast<std::int16_t>(swe_second_league_north_code + 1 + i));
    if (group) swe_second_league_mark_reserve_sides(*group);
    return group != nullptr;
}

// Null has two meanings, which the flag separates: a club with a negative other_division belongs
// to no group and passes silently, while one naming an unknown group is reported and sets the
// flag. The flag pointer may be null.
LEAGUE* SWE_SECOND::group_of(const CLUB& club, bool* reported)
{
    if (reported) *reported = false;
    if (club.other_division < 0) return nullptr;
    if (LEAGUE* group = GROUPED_LEVEL::group_of(club)) return group;
    debug_text("Swedish third level: club %d names no group", static_cast<int>(club.id));
    REPORT_ERROR();
    if (reported) *reported = true;
    return nullptr;
}

void SWE_SECOND::next_stage()
{
    // stage_count can be lower than stage_total after a play-off failed to build, so both limits
    // are tested.
    if (last_stage >= stage_count - 1 || last_stage >= relegation_stage) {
        debug_text("Swedish third level: no stage left to open");
        REPORT_ERROR();
        return;
    }
    // The group stages are made at the start of the season, so moving through them only advances
    // the counter. The play-offs wait until it has reached 4, because their entrants come from the
    // fates in the group tables.
    if (last_stage < 4) {
        // A group that could not be built is passed over; it has no stage to read.
        ++last_stage;
        return;
    }
    // Both are tried before either result is tested, so a failed promotion play-off does not stop
    // the relegation one. Without the relegation play-off the count falls to 6 if the promotion
    // stage exists (stages 0 to 5), otherwise to 5.
    const bool promotion = create_promotion_playoff();
    const bool relegation = create_relegation_playoff();
    // A play-off that cannot be built is never read: the season closes with the stages that exist.
    // (An empty promotion place before a built relegation play-off counts as complete.)
    if (!relegation) stage_count = promotion ? swe_second_league_promotion_stage + 1 : swe_second_league_promotion_stage;
}

bool SWE_SECOND::create_promotion_playoff()
{
    std::vector<std::int32_t> entrants;
    for (LEAGUE* group : groups()) entrants.push_back(club_with_fate(group, fate_play_off));
    // One missing club cancels the whole play-off, and the test comes before anything is
    // scheduled, so no half-filled stage is left behind.
    if (std::count(entrants.begin(), entrants.end(), -1) > 0) {
        debug_text("Swedish third level: a group has no winner for the promotion play-off");
        REPORT_ERROR();
        return false;
    }
    schedule_knockout_stage(swe_second_league_promotion_stage, entrants, swe_second_league_promotion_code);
    return true;
}

bool SWE_SECOND::create_relegation_playoff()
{
    std::vector<CLUB*> lower;
    // The test keeps a negative division id from matching clubs that carry the same negative
    // value.
    if (SWEDISH_LOWER_DIVISION >= 0)
        lower = clubs_where([](const CLUB& c) { return c.division == SWEDISH_LOWER_DIVISION && c.nation == SWEDEN; });
    if (lower.size() > 400) lower.resize(400);
    // Twelve clubs come up directly and twelve more enter the play-off, hence 24.
    if (lower.size() < 24) {
        debug_text("Swedish third level: %d lower-division clubs, too few for the relegation play-off",
                   static_cast<int>(lower.size()));
        REPORT_ERROR();
        return false;
    }
    std::vector<std::int32_t> entrants;
    for (LEAGUE* group : groups()) {
        const std::int32_t tenth = club_with_fate(group, fate_relegation_play_off);
        if (tenth < 0) {
            debug_text("Swedish third level: a group has no club for the relegation play-off");
            REPORT_ERROR();
            return false;
        }
        entrants.push_back(tenth);
    }
    // Only the first 24 entries are read afterwards: 0 to 11 come up directly, 12 to 23 play.
    shuffle_top_entries(lower.data(), static_cast<std::int16_t>(lower.size()), 24);
    std::array<std::int32_t, 12> drawn{};
    for (std::size_t i = 0; i < 12; ++i) drawn[i] = lower[i]->id;
    std::vector<std::int32_t> clubs;
    // The unary plus makes a temporary value, so push_back does not bind a reference to the
    // record's own field.
    for (std::size_t i = 12; i < 24; ++i) clubs.push_back(+lower[i]->id);
    clubs.insert(clubs.end(), entrants.begin(), entrants.end());
    std::int8_t seeds[18];
    // Seeds run parallel to clubs: entries 0 to 11 are the lower-division clubs (2), entries 12 to
    // 17 the six group clubs (1). Changing the order in which clubs is filled means changing this
    // too.
    for (int i = 0; i < 18; ++i) seeds[i] = static_cast<std::int8_t>(i < 12 ? 2 : 1);
    COMP_SCHEDULE schedule;
    create_schedule(relegation_stage, schedule);
    // Stored only after the last failing exit, so a play-off that is not built leaves the numbers
    // at -1.
    promoted_club_numbers = drawn;
    start_knockout_stage(relegation_stage, clubs, schedule.rounds, relegation_code, seeds);
    return true;
}


void SWE_SECOND::start_new_season()
{
    // Without this, a season whose relegation play-off is not built would still hold last season's
    // drawn clubs.
    promoted_club_numbers.fill(-1);
    // The boards of the clubs come up from the unplayed level below set their aims with the others (else they
    // would play the season without aims or a target).
    GROUPED_LEVEL::start_new_season();
}

int SWE_SECOND::load_extra_from_disk(std::span<const std::uint8_t>& rest)
{
    constexpr std::size_t size = 12 * sizeof(std::int32_t);
    if (rest.size() < size) {
        debug_text("Swedish third level: the promoted clubs' numbers are short");
        REPORT_ERROR();
        return -1;
    }
    // Numbers must lie below the club count less the nation clubs: with 1000 and 200, -1 to 799
    // pass. -1 is valid and means no club was drawn.
    const std::int32_t clubs = database_tables().clubs.count - database_tables().nation_club_count;
    std::array<std::int32_t, 12> read{};
    for (std::size_t i = 0; i < read.size(); ++i) {
        read[i] = load_le<std::int32_t>(rest.data() + 4 * i);
        if (read[i] < -1 || read[i] >= clubs) {
            debug_text("Swedish third level: promoted club number %d is no club", static_cast<int>(read[i]));
            REPORT_ERROR();
            return -1;
        }
    }
    // The member and the remaining bytes change only once all twelve numbers have passed, so a
    // failed load leaves both as they were.
    promoted_club_numbers = read;
    rest = rest.subspan(size);
    return 1;
}

void SWE_SECOND::save_extra_to_disk(std::vector<std::uint8_t>& out)
{
    // Twelve numbers are written even when they are -1, because load_extra_from_disk expects a
    // fixed 48 bytes in this order.
    for (const std::int32_t number : promoted_club_numbers) append_le(out, number);
}

namespace {

int third_level_staff_records(TABLE_LEAGUE& league, CLUB* team, int fate, int stage, std::uint8_t*, const FIXTURE*,
                              MATCH_STATS_BLOCK*)
{
    // The cast is unchecked, so these fate rules may be attached only to a division whose league
    // object is a SWE_SECOND.
    SWE_SECOND& level = static_cast<SWE_SECOND&>(league);
    const CLUB_RECORD_CALLS& records = service<CLUB_RECORD_CALLS>();
    if (stage < swe_second_league_promotion_stage) {
        if (team && fate == fate_play_off) records.add_qualification(*team, league.record, 1112, 0, 40);
        return 0;
    }
    if (!team) return 0;
    if (stage == swe_second_league_promotion_stage) {
        if (team->other_division < 0) return 0;
        bool reported = false;
        LEAGUE* group = level.group_of(*team, &reported);
        LEAGUE_TABLE_ROW* row = group ? group->find_table_row(team->id) : nullptr;
        if (!row) return -1;
        // The result goes back into the club's group row, replacing fate_play_off. Any fate but
        // the winner's makes the club safe, since a group winner that loses here simply stays in
        // the level.
        if (fate == entrant_winner) {
            row->fate = fate_promoted;
            records.add_promotion(*team, league.record, 100);
        } else {
            row->fate = fate_safe;
        }
        return 0;
    }
    if (stage == relegation_stage) {
        // Only a group club; a lower-division entrant has no row to change.
        if (team->division != league.id() || team->other_division < 0) return -1;
        LEAGUE* group = level.group_of(*team);
        LEAGUE_TABLE_ROW* row = group ? group->find_table_row(team->id) : nullptr;
        if (!row) return -1;
        // Unlike the promotion stage, this names the losing fates, so any other fate leaves the
        // row as it is.
        if (fate == entrant_winner) {
            row->fate = fate_safe;
        } else if (fate == entrant_runner_up || fate == entrant_knocked_out) {
            row->fate = fate_relegated;
            records.add_relegation(*team, league.record);
        }
        return 0;
    }
    return 0;
}

FATE_TEXT third_level_fate_text(const TABLE_LEAGUE&, const FATE_ASK& ask)
{
    // Group stages use the standard text, as do full texts for both play-offs; only the short
    // headlines are chosen below.
    if (ask.stage < swe_second_league_promotion_stage || (ask.full_text && ask.stage <= relegation_stage)) return FATE_TEXT::standard();
    if (ask.stage == swe_second_league_promotion_stage)
        return FATE_TEXT::club(ask.fate == entrant_winner ? "{}<%s - Team Name(e.g.Brighton)>{} win promotion"
                                                          : "{}<%s - Team Name(e.g.Brighton)>{} miss out on promotion");
    if (ask.stage != relegation_stage) return FATE_TEXT::none();
    if (ask.fate == entrant_winner) return FATE_TEXT::club(playoff_winner_headline(true));
    if (ask.fate == entrant_runner_up || ask.fate == entrant_knocked_out)
        return FATE_TEXT::club("{}<%s - Team Name(e.g.Brighton)>{} relegated");
    // The deciding match's headline.
    return ask.fixture ? FATE_TEXT::standard() : FATE_TEXT::none();
}

void swe_second_league_third_level_outcome(TABLE_LEAGUE& league, CLUB* team, int stage, std::uint8_t position, std::uint8_t best,
                         std::uint8_t worst)
{
    if (stage < swe_second_league_promotion_stage) {
        // Six groups share each place, so place c covers ranks 6c - 5 to 6c and the first of them
        // is used: 1 gives 1, 2 gives 7, 12 gives 67. Places must start at 1, as 0 would wrap
        // round in the unsigned byte.
        const auto block = [](std::uint8_t c) { return static_cast<std::uint8_t>(6 * c - 5); };
        league.set_team_outcome_codes(team, block(position), block(best), block(worst));
        return;
    }
    if (stage == relegation_stage) {
        const auto block = [](std::uint8_t c) {
            // Shifts the play-off's codes to the level's lower ranks, in line with the group
            // formula: 55, 61 and 67 are where places 10, 11 and 12 begin. Other codes pass
            // unchanged.
            return static_cast<std::uint8_t>(c == 1 ? 55 : c == 7 ? 61 : c == 13 ? 67 : c);
        };
        league.set_team_outcome_codes(team, block(position), block(best), block(worst));
        return;
    }
    league.set_team_outcome_codes(team, position, best, worst);
}

}  // namespace

// The groups' play-off places, the promotion play-off's and the relegation play-off's winners and losers.
const FATE_RULES swedish_third_level_fates = {.staff_records = third_level_staff_records,
                                              .text = third_level_fate_text,
                                              .outcome = swe_second_league_third_level_outcome};
