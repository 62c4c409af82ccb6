// The shape Asia's two club cups share: the zone lists, the one-club-a-nation entry, the two zone cups, the
// final four and the ranking, records and texts of the zone rounds.
#include "code/comp/eurocomp/asian_zone_cup.h"

#include <algorithm>

#include "base/report.h"
#include "code/comp/club_strength.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_stats.h"
#include "code/comp/fix_man.h"
#include "code/comp/comp_util.h"
#include "code/comp/cup_stage.h"
#include "code/comp/knockout_row.h"
#include "code/comp/league_stage.h"
#include "code/comp/stadium.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/place_records.h"
#include "code/services/records_history.h"
#include "code/services/service_slot.h"

using namespace cup_dates;

namespace eurocomp {

// Runs two knock-out zones of 16 as one competition, with the East zone in the cup's own entrants
// and the West zone in a separate stage object at stages[0]. set_teams takes 32 places from the
// derived class, keeps the first half for the East and leaves the second for make_west_stage,
// which must therefore run later. Once the zones are finished, the derived class reads
// zone_survivors and hands four clubs to make_final_four. Schedules use the same numbering: -1 for
// the East, 0 for the West.
const KNOCKOUT_ROW asian_zone_rows[3] = {
    {.draw = {1, Aug, 0, Sa}, .match = {23, Aug, 0, We}, .code = 100, .replay_rules = 3, .kind = 4, .teams = 16,
     .ties = 8, .new_entrants = 16, .legs = 2, .gap = 21, .winner_prize = 0},
    {.draw = {14, Sep, 0, Th}, .match = {20, Sep, 0, We}, .code = 110, .replay_rules = 3, .kind = 4, .teams = 8,
     .ties = 4, .legs = 2, .gap = 7, .winner_prize = 0},
    {.draw = {28, Sep, 0, Th}, .match = {24, Mar, 1, We}, .code = 120, .replay_rules = 3, .kind = 4, .teams = 4,
     .ties = 2, .legs = 2, .gap = 7, .winner_prize = 0},
};

namespace {

constexpr std::size_t zone_size = 16;
// Upper limit on the list asian_candidates returns; the table scan stops once it is reached.
constexpr std::size_t candidate_room = 1200;
// Both zones share one calendar, and these codes are what tells their schedules apart.
constexpr std::int16_t east_code = 1152, west_code = 1153;
// The competition's own ground when it has one.
constexpr std::int32_t own_ground = 16;

// The table holds pointers, so each lookup reads the id its global has at that moment and not a
// copy taken when the table was built.
const std::int32_t* const east_nations[] = {
    &BANGLADESH, &BRUNEI_DARUSSALAM, &CHINA, &HONG_KONG, &INDIA,     &INDONESIA,    &JAPAN,         &KAMPUCHEA,
    &LAOS,       &MACAU,             &MALAYSIA, &MALDIVES, &MYANMAR, &NEPAL,        &NORTH_KOREA,   &PAKISTAN,
    &SINGAPORE,  &SOUTH_KOREA,       &SRI_LANKA, &TAIWAN,  &THAILAND, &THE_PHILIPPINES, &VIETNAM};
const std::int32_t* const west_nations[] = {
    &AFGHANISTAN, &BAHRAIN, &IRAN,  &IRAQ,         &JORDAN, &KAZAKHSTAN,   &KUWAIT,     &KYRGYZSTAN,
    &LEBANON,     &OMAN,    &PALESTINE, &QATAR,    &SAUDI_ARABIA, &SYRIA,  &TAJIKISTAN, &TURKMENISTAN,
    &UNITED_ARAB_EMIRATES, &UZBEKISTAN, &YEMEN};
// Fails the build if a nation is dropped from or added to a list without its count being changed
// here.
static_assert(std::size(east_nations) == 23 && std::size(west_nations) == 19);

CLUB* asian_zone_cup_club_of(std::int32_t id) { return database_tables().clubs.get(id); }

}  // namespace

// A nation on neither list gets asian_no_zone, which makes walk_one_club_a_nation pass over its
// clubs.
ASIAN_ZONE asian_zone_of(std::int32_t nation_id)
{
    for (const std::int32_t* global : east_nations)
        if (is_named(nation_id, *global)) return asian_east;
    for (const std::int32_t* global : west_nations)
        if (is_named(nation_id, *global)) return asian_west;
    return asian_no_zone;
}

void walk_one_club_a_nation(std::span<std::int32_t, 32> slots, std::span<CLUB* const> candidates,
                            const std::function<bool(const CLUB&)>& refused)
{
    // Nations that have given a club during this walk; clubs already standing in slots at the
    // start are not counted.
    std::vector<std::int32_t> marked;
    for (CLUB* club : candidates) {
        if (!club) continue;
        const ASIAN_ZONE zone = asian_zone_of(club->nation);
        if (zone == asian_no_zone) continue;
        if (std::find(marked.begin(), marked.end(), +club->nation) != marked.end()) continue;
        // Refusal is tested before the nation is marked, so the nation's next candidate still gets
        // its chance.
        if (refused && refused(*club)) continue;
        const std::size_t first = zone == asian_east ? 0 : zone_size;
        // Places fill from the front, so a taken last place (15 East, 31 West) means the zone is
        // full.
        if (slots[first + zone_size - 1] >= 0) continue;
        const std::int32_t id = club->id;
        // A club already placed, such as the holder, is skipped without marking his nation, which
        // can then send another club.
        if (std::find(slots.begin(), slots.end(), id) != slots.end()) continue;
        marked.push_back(+club->nation);
        // The first empty place is taken: with the holder in 16, the first West club goes to 17.
        for (std::size_t s = first; s < first + zone_size; ++s)
            if (slots[s] < 0) {
                slots[s] = club->id;
                break;
            }
    }
}

std::vector<CLUB*> asian_candidates(std::span<const std::int32_t> except)
{
    std::vector<CLUB*> out;
    DATABASE_TABLES& t = database_tables();
    for (std::int32_t c = 0; c < club_table_clubs() && out.size() < candidate_room; ++c) {
        CLUB* club = club_at(c);
        const NATION* nation = club ? t.nations.get(club->nation) : nullptr;
        // The nation must be found before its continent can be read; a missing club leaves it null
        // too.
        if (!nation || is_national_team(club) || !is_named(nation->continent, ASIA)) continue;
        if (std::find(except.begin(), except.end(), std::int32_t{club->id}) != except.end()) continue;
        out.push_back(club);
    }
    return out;
}

ASIAN_ZONE_CUP::ASIAN_ZONE_CUP(const CUP_ROW& cup_row, int final_four_stage) : TABLE_CUP(cup_row), final_four(final_four_stage)
{
    scope = comp_scope_international;
    importance = 15;
}

ASIAN_ZONE_CUP::~ASIAN_ZONE_CUP() = default;

// Expects a derived class whose select_slots is ready, so it is called from that class's
// constructor body and not from this one's.
void ASIAN_ZONE_CUP::open_zones(std::int16_t year, CLUB_COMP* competition)
{
    open_row(year, competition);
    // The highest index is the final four's, so a final four at 1 needs two stages: the West zone
    // and itself.
    stage_count = static_cast<std::int16_t>(final_four + 1);
    // Only ever grows the list, so stages already present after the row is opened are kept.
    if (stages.size() < static_cast<std::size_t>(stage_count)) stages.resize(static_cast<std::size_t>(stage_count));
    // A loaded competition does not get a fresh West zone, which would replace the one in play.
    if (!loaded) make_west_stage();
    // The West zone's empty places give walkovers, as the East zone's do (the flag is not saved).
    if (CUP* west = zone_cup(asian_west)) west->walkover_empty_places = 1;
}

// Reporting does not undo or repair anything; each caller chooses its own return value or fallback
// afterwards.
void ASIAN_ZONE_CUP::report(const char* what, int value) const
{
    debug_text("%s: %s (%d)", row.stem, what, value);
    REPORT_ERROR();
}

// Answers 1 when all 32 places hold a club, 0 when some are empty and -1 when the table has the
// wrong size. With 30 clubs found, the short list is noted and the answer is 0.
int ASIAN_ZONE_CUP::set_teams()
{
    slots = select_slots();
    if (slots.size() != 2 * zone_size) {
        report("the slot table could not be made");
        // Emptied so that make_west_stage refuses as well and does not build from a table of the
        // wrong size.
        slots.clear();
        return -1;
    }
    entrants.clear();
    int found = 0;
    // Empty places are entered as -1 and not dropped, so the East zone keeps 16 entrants and each
    // club its position.
    for (std::size_t s = 0; s < zone_size; ++s) entrants.push_back(CUP_ENTRANT{slots[s], 0, 0});
    for (std::int32_t club : slots) found += club >= 0 ? 1 : 0;
    if (found < static_cast<int>(2 * zone_size)) note_short_list(found, 0, static_cast<int>(2 * zone_size));
    return found == static_cast<int>(2 * zone_size) ? 1 : 0;
}

bool ASIAN_ZONE_CUP::make_west_stage()
{
    if (slots.size() != 2 * zone_size) {
        report("no West zone slots to build the West zone from");
        return false;
    }
    const std::vector<std::int32_t> west(slots.begin() + zone_size, slots.end());
    // The West zone plays the same round table as the East, which keeps the two in step.
    const std::vector<CUP_ROUND> rounds = round_rows();
    auto stage = std::make_unique<CUP_STAGE>(*this, west, record, rounds, season_year, std::int8_t{0}, scope, west_code,
                                             importance, 0, 0, 0, nullptr);
    stage->walkover_empty_places = 1;
    stages[0] = std::move(stage);
    // Stage 0 is now the latest one, the state from which a derived class can go on to the next
    // stage.
    last_stage = 0;
    return true;
}

void ASIAN_ZONE_CUP::start_new_season()
{
    // Last season's West zone and final four are destroyed first, so no old result can be read in
    // the new season.
    for (std::unique_ptr<COMP>& stage : stages) stage.reset();
    stages.resize(static_cast<std::size_t>(stage_count));
    last_stage = -1;
    TABLE_CUP::start_new_season();
    // Comes after the base class has started the season, because the West zone is built from slots
    // and season_year.
    make_west_stage();
}

bool ASIAN_ZONE_CUP::create_schedule(int stage, COMP_SCHEDULE& schedule)
{
    if (stage != -1 && stage != 0) return false;
    // The base is asked for stage -1 for either zone, since both follow the cup's own rounds; only
    // the code set below differs. The final four gets false.
    if (!TABLE_CUP::create_schedule(-1, schedule)) return false;
    schedule.round_code = stage == -1 ? east_code : west_code;
    return true;
}

CUP* ASIAN_ZONE_CUP::zone_cup(int zone)
{
    // The East zone is this object itself. Any other number leads to stages[0], and the answer is
    // null if that is empty or not a CUP.
    if (zone == asian_east) return this;
    return stages.empty() ? nullptr : dynamic_cast<CUP*>(stages[0].get());
}

std::vector<std::int32_t> ASIAN_ZONE_CUP::zone_survivors(int zone, std::size_t count)
{
    std::vector<std::int32_t> out;
    if (CUP* cup = zone_cup(zone))
        for (const CUP_ENTRANT& e : cup->entrants)
            if (e.place == entrant_winner && e.team >= 0 && out.size() < count) out.push_back(+e.team);
    return out;
}

bool ASIAN_ZONE_CUP::make_final_four(std::vector<std::int32_t> clubs, std::vector<CUP_ROUND> rows)
{
    if (clubs.size() != 4 || rows.empty()) {
        report("the final four could not be made", static_cast<int>(clubs.size()));
        return false;
    }
    auto stage = std::make_unique<CUP_STAGE>(*this, clubs, record, rows, season_year, static_cast<std::int8_t>(final_four),
                                             scope, 0, 20, 0, 0, 0, nullptr);
    stage->walkover_empty_places = 1;
    // Kept before the move, which leaves the unique_ptr empty; the draw below still needs the
    // stage.
    CUP_STAGE* raw = stage.get();
    stages[static_cast<std::size_t>(final_four)] = std::move(stage);
    last_stage = final_four;
    // Drawn only after the stage is stored and last_stage points to it, so the competition is
    // already in its new state during the draw.
    raw->make_draw(0);
    return true;
}

void ASIAN_ZONE_CUP::record_winners()
{
    if (last_stage >= final_four && stages[static_cast<std::size_t>(final_four)])
        stages[static_cast<std::size_t>(final_four)]->record_winners();
}

// Each zone's sixteen by reputation: 1, 3, 5, 7, four times 9, then 17.
void ASIAN_ZONE_CUP::rank_teams()
{
    if (!stats) {
        report("no statistics to rank in");
        return;
    }
    for (int zone = asian_east; zone <= asian_west; ++zone) {
        std::vector<CLUB*> clubs;
        // Uses the chosen places when the table is complete, 0 to 15 for the East and 16 to 31 for
        // the West; otherwise it falls back on the zone cup's entrants.
        if (slots.size() == 2 * zone_size) {
            for (std::size_t s = 0; s < zone_size; ++s) clubs.push_back(asian_zone_cup_club_of(slots[zone * zone_size + s]));
        } else if (CUP* cup = zone_cup(zone)) {
            for (const CUP_ENTRANT& e : cup->entrants) clubs.push_back(asian_zone_cup_club_of(e.team));
        }
        // Ids that give no club are removed before sorting, as the comparison and
        // set_team_position work on real clubs.
        clubs.erase(std::remove(clubs.begin(), clubs.end(), nullptr), clubs.end());
        // Stable, so clubs of equal reputation keep their slot order.
        std::stable_sort(clubs.begin(), clubs.end(),
                         [](const CLUB* a, const CLUB* b) { return compare_clubs_by_reputation(a, b) < 0; });
        // Both zones use the same scale, so two clubs share place 1. The fifth to eighth clubs get
        // 9, and from the ninth on the table has run out and 17 is given.
        static constexpr std::uint8_t places[] = {1, 3, 5, 7, 9, 9, 9, 9};
        for (std::size_t i = 0; i < clubs.size(); ++i)
            stats->set_team_position(clubs[i], i < std::size(places) ? places[i] : std::uint8_t{17});
    }
}

int ASIAN_ZONE_CUP::zone_staff_records(CLUB* team, int fate, const FIXTURE* fixture, int steps, std::int16_t survivor_code)
{
    if (!team) return 0;
    const STAFF_RECORD_SERVICES& staff = service<STAFF_RECORD_SERVICES>();
    const int round = fixture ? static_cast<int>(fixture->round_key) : 0;
    const auto weight = static_cast<std::uint8_t>(compose_percent_step(1, 80, static_cast<std::int16_t>(round),
                                                                        static_cast<std::int16_t>(steps)));
    // Narrowing to a byte turns a fate of -1 into 255, which is handled below as a knock-out, like
    // 2.
    const std::uint8_t f = static_cast<std::uint8_t>(fate);
    if (f == 0) {
        // Still in the zone: the record names the round after the one played, hence round + 1.
        staff.add_qualification(*team, id(), 0, cup_round_code(round + 1), weight);
    } else if (f == 1) {
        // Through the whole zone: the record names the caller's destination code, with a fixed
        // weight of 90 in place of the computed one.
        staff.add_qualification(*team, id(), 0, survivor_code, 90);
    } else if (f == 2 || f == 255) {
        // A club going out is recorded under the round it played, or 0 when there is no fixture.
        const std::int16_t played = fixture ? static_cast<std::int16_t>(round_index_base(fixture->round_code)) : 0;
        staff.add_knocked_out(*team, id(), 0, played, weight);
    }
    return 0;
}

// Only the first three places leave a record. Any other fate, like a null team, answers -1,
// whereas zone_staff_records answers 0 even for a null team.
int ASIAN_ZONE_CUP::final_four_staff_records(CLUB* team, int fate, const FIXTURE* fixture, MATCH_STATS_BLOCK* match_stats)
{
    if (!team) return -1;
    const STAFF_RECORD_SERVICES& staff = service<STAFF_RECORD_SERVICES>();
    switch (fate) {
    case 1: staff.add_cup_winners(*team, fixture, match_stats); return 0;
    case 2: staff.add_cup_runners_up(*team, fixture, match_stats); return 0;
    case 3: staff.add_cup_third_place(*team, fixture, match_stats); return 0;
    default: return -1;
    }
}

// Calls COMP's version directly, passing over TABLE_CUP. Stages strictly between the West zone and
// the final four leave the text untouched here; with the final four at 1 there are none.
void ASIAN_ZONE_CUP::describe_team_fate(std::int32_t team, int fate, int stage, std::int16_t round, const FIXTURE* fixture,
                                        std::int16_t next_round, std::int32_t value, int performance, int full_text,
                                        COMP_TEXT& text)
{
    // The zone rounds and the final four tell the tie's result.
    if (stage <= 0 || stage >= final_four)
        COMP::describe_team_fate(team, fate, stage, round, fixture, next_round, value, performance, full_text, text);
}

std::vector<CUP_ROUND> asian_final_four_rows(int season_year, CUP_DAY semi_draw)
{
    // The semi-finals must stay the first row, because the television slots below are written to
    // out[0]. The final and the third-place match are separate rows with one tie each, drawn and
    // played on the same dates.
    const KNOCKOUT_ROW rows[] = {
        {.draw = semi_draw, .match = {24, May, 1, Th}, .venue = venue_none, .code = 130,
         .first_rules = static_cast<std::int16_t>(round_rule_fixed_pairing | round_rule_tv_slots | 3), .kind = 6,
         .teams = 4, .ties = 2, .new_entrants = 4, .winner_prize = 0},
        {.draw = {25, May, 1, Fr}, .match = {26, May, 1, Sa}, .venue = own_ground, .code = 150, .first_rules = 3,
         .kind = 6, .teams = 2, .ties = 1, .winner_prize = 0},
        {.draw = {25, May, 1, Fr}, .match = {26, May, 1, Sa}, .part_of_day = afternoon, .venue = own_ground,
         .code = 140, .first_rules = 3, .kind = 6, .teams = 2, .ties = 1, .winner_prize = 0},
    };
    std::vector<CUP_ROUND> out = make_round_rows(rows, season_year);
    // The two semi-finals on one Thursday: afternoon and evening.
    out[0].tv_slots[0] = CUP_TV_SLOT{own_ground, Th, afternoon, 3};
    out[0].tv_slots[1] = CUP_TV_SLOT{own_ground, Th, evening, 3};
    return out;
}

}  // namespace eurocomp
