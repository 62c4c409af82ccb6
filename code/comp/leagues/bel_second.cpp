// The second Belgian division: settings, calendars, the period tables and their winners, the promotion
// play-off group, staff records, outcome codes and the extra state.
#include "code/comp/leagues/belgium.h"

#include "base/report.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_news_text.h"
#include "code/comp/cup_entrant.h"
#include "code/comp/fix_man.h"
#include "code/comp/leagues/league_tools.h"
#include "code/comp/leagues/national_league.h"
#include "code/comp/league_stage.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"
#include "code/news/news_store.h"
#include "code/services/club_records.h"
#include "code/services/records_history.h"
#include "code/services/service_slot.h"

namespace {


// Captions of the period tables, indexed by stage number, which is the period less one.
constexpr std::int16_t period_codes[3] = {1081, 1082, 1083};
// The lengths add up to the season's 34 match days and must agree with the limits in period_of:
// 10, then 10 + 12 = 22.
constexpr int period_games[3] = {10, 12, 12};

CLUB* bel_second_club_at(std::int32_t id) { return database_tables().clubs.get(id); }

}  // namespace

void send_period_winner_news(const LEAGUE& league, std::int32_t club_id, int period)
{
    NEWS* news = get_news();
    // Without a news store the period is still settled; just the message is dropped.
    if (!news) return;
    NEWS_ITEM item(17);
    item.set_field(0, club_id);
    item.set_field(1, period);
    item.set_field(2, league.id());
    news->send_to_division_managers(&item, league.record);
}

std::unique_ptr<COMP> make_period_table(const LEAGUE& parent, std::span<const std::int32_t> clubs, int stage_index,
                                        std::int16_t caption, int games)
{
    LEAGUE_STAGE_SETTINGS s = parent_stage_settings(parent, static_cast<int>(clubs.size()), 1, stage_index, caption);
    s.counts[1] = 1;
    s.importance = 0;
    s.league_flags = league_promotes;
    s.games_per_team = static_cast<std::int16_t>(games);
    // The empty list of match days means the table has no fixtures of its own. Its results are
    // handed to it by the parent's process_fixture, and its length comes from games alone.
    return std::make_unique<LEAGUE_STAGE>(parent, s, clubs, std::span<const LEAGUE_MATCH_DAY>{});
}

// Match days count from 0, so 9 is the last of period 1, 10 opens period 2 and 22 opens period 3.
// There is no upper check: anything from 22 on counts as period 3.
int BEL_SECOND::period_of(int match_day) { return match_day < 10 ? 1 : match_day < 22 ? 2 : 3; }

BEL_SECOND::BEL_SECOND(const DIVISION_ROW& row, std::int16_t year, CLUB_COMP* competition) : TABLE_LEAGUE(row)
{
    substitutes = 4;
    substitutions = 3;
    if (restore_season(year, competition)) return;
    // The four stage slots are laid out before the build: three period tables and the play-off
    // group. A restored season has returned by now and keeps its own stages.
    reset_stages(*this, 4);
    build_new();
}

// A league match counts twice: first in the season's table through the base class, then in the
// table of its period, which is created when the first match of that period arrives.
int BEL_SECOND::process_fixture(FIXTURE& fixture, MATCH_STATS_BLOCK* match_stats)
{
    const int answer = LEAGUE::process_fixture(fixture, match_stats);
    // Play-off group matches carry stage 3 and have no part in a period.
    if (fixture.stage_index != -1) return answer;
    const int period = period_of(fixture.round_key);
    const int wanted = period - 1;
    // Opens every table up to the wanted one, so that a stage number always equals period less
    // one. The first match with round_key 10 belongs to period 2: wanted is 1, last_stage is 0,
    // and table 1 is made.
    while (last_stage < wanted) {
        const int next = last_stage + 1;
        if (stages.size() < 4) stages.resize(4);
        stages[static_cast<std::size_t>(next)] =
            make_period_table(*this, table_clubs(*this), next, period_codes[next], period_games[next]);
        last_stage = next;
    }
    if (COMP* period_table = stage_at(*this, wanted)) {
        // The fixture is passed off as a match of the period table for this one call and must get
        // -1 back, since it belongs to the league. The statistics are withheld because the base
        // class has already been given them.
        fixture.stage_index = static_cast<std::int8_t>(wanted);
        period_table->process_fixture(fixture, nullptr);
        fixture.stage_index = -1;
    }
    return answer;
}

// Settles at most one period per call, the earliest one without a flag. While that one is
// undecided the later ones wait, so the winners are marked in the order of the periods.
void BEL_SECOND::settle_positions()
{
    LEAGUE::settle_positions();
    for (int p = 0; p < 3; ++p) {
        if (period_flags[p]) continue;
        const LEAGUE* period_table = league_stage(p);
        // The period counts as decided when its leader has been given the play-off fate in the
        // period table.
        if (!period_table || period_table->table.empty() || period_table->table[0].fate != fate_play_off) return;
        const std::int32_t winner = period_table->table[0].team;
        // Only an open row takes the place. A club that already won an earlier period, or has
        // another fate, keeps it, and the unused place is filled from the table in
        // build_playoff_group.
        if (LEAGUE_TABLE_ROW* row = find_table_row(winner); row && row->fate == fate_open) {
            row->fate = fate_play_off;
            send_period_winner_news(*this, winner, p + 1);
            record_team_outcome(bel_second_club_at(winner), -1, 2, 2, 7);
        }
        // Set even when the winner gained nothing, otherwise this period would hold up the next
        // ones for good.
        period_flags[p] = 1;
        return;
    }
}

void BEL_SECOND::next_stage()
{
    // Stage 3 is the last slot, so a further step would point past the four stages.
    if (last_stage >= 3) {
        debug_text("BEL_SECOND::next_stage: no stage left to open");
        REPORT_ERROR();
        return;
    }
    ++last_stage;
    // Period tables are made by process_fixture as matches arrive; the play-off group is the one
    // stage built from here.
    if (last_stage == 3) build_playoff_group();
}

// Completes the period winners to four clubs and opens their group. With two clubs marked, because
// one won two periods, the two best-placed open clubs join them; with three, one does.
void BEL_SECOND::build_playoff_group()
{
    int marked = 0;
    for (const LEAGUE_TABLE_ROW& row : table.rows) marked += row.fate == fate_play_off;
    for (LEAGUE_TABLE_ROW& row : table.rows) {
        if (marked >= 4) break;
        // Clubs with a settled fate, such as a champion or a relegated club, are passed over.
        if (row.fate != fate_open) continue;
        row.fate = fate_play_off;
        ++marked;
        report_team_fate(bel_second_club_at(row.team), fate_play_off, stage_index, nullptr, nullptr);
        record_team_outcome(bel_second_club_at(row.team), -1, 2, 2, 7);
    }
    std::vector<std::int32_t> entrants;
    // Entrants are taken in table order, whether they came in as period winners or by their place.
    for (const LEAGUE_TABLE_ROW& row : table.rows)
        if (row.fate == fate_play_off && entrants.size() < 4) entrants.push_back(std::int32_t{row.team});
    COMP_SCHEDULE schedule;
    if (entrants.size() < 4 || !create_schedule(3, schedule)) {
        debug_text("bel_second: %d clubs for the play-off group", static_cast<int>(entrants.size()));
        REPORT_ERROR();
        return;
    }
    LEAGUE_STAGE_SETTINGS s = parent_stage_settings(*this, 4, 2, 3, belgian_playoff_code);
    s.counts[0] = 1;
    s.league_flags = static_cast<std::int16_t>(league_promotes | league_marks_safe);
    stages[3] = std::make_unique<LEAGUE_STAGE>(*this, s, entrants, schedule.match_days);
}



// The block is 11 bytes: three flags and two 4-byte words, 3 + 2 x 4. If it doesn't hold that
// much, the fields keep their values and 0 is returned.
int BEL_SECOND::load_extra_from_disk(std::span<const std::uint8_t>& rest)
{
    if (!extra_state_holds(rest, 11, "bel_second")) return 0;
    for (int i = 0; i < 3; ++i) period_flags[i] = rest[static_cast<std::size_t>(i)] ? 1 : 0;
    for (int w = 0; w < 2; ++w) {
        std::uint32_t v = 0;
        // The lowest byte comes first: 1, 2, 0, 0 gives 1 + 2 x 256 = 513.
        for (int b = 0; b < 4; ++b) v |= static_cast<std::uint32_t>(rest[static_cast<std::size_t>(3 + 4 * w + b)]) << (8 * b);
        unread_words[w] = static_cast<std::int32_t>(v);
    }
    // Moves the caller's view on, so the next reader starts right behind this block.
    rest = rest.subspan(11);
    return 1;
}

// Must write the same 11 bytes in the same order as load_extra_from_disk reads them; the two words
// always go out as zeros.
void BEL_SECOND::save_extra_to_disk(std::vector<std::uint8_t>& out)
{
    for (std::uint8_t flag : period_flags) out.push_back(flag);
    for (int w = 0; w < 8; ++w) out.push_back(0);
}

namespace {

int bel_second_second_division_staff_records(TABLE_LEAGUE& league, CLUB* team, int fate, int stage, std::uint8_t*,
                                             const FIXTURE*, MATCH_STATS_BLOCK*)
{
    if (!team) return 0;
    const CLUB_RECORD_CALLS& records = service<CLUB_RECORD_CALLS>();
    const STAFF_RECORD_SERVICES& staff = service<STAFF_RECORD_SERVICES>();
    if (stage == -1) {
        if (fate == fate_promoted) records.add_promotion(*team, league.record, 100);
        else if (fate == fate_play_off) staff.add_qualification(*team, league.id(), 0, belgian_playoff_code, 45);
        else if (fate == fate_relegated) records.add_relegation(*team, league.record);
        else if (fate == fate_champion) records.add_league_champions(*team, league.record);
        return 0;
    }
    // Places in a period table leave no staff record; the play-off place is recorded through the
    // main table.
    if (stage >= 0 && stage <= 2) return -1;
    if (stage == 3) {
        // The group's result is written back into the main table, where the club still stands as a
        // play-off club. The winner becomes promoted, and the other three return to an open fate.
        LEAGUE_TABLE_ROW* row = league.find_table_row(team->id);
        if (fate == fate_promoted) {
            records.add_promotion(*team, league.record, 50);
            if (row) row->fate = fate_promoted;
            return 0;
        }
        if (row) row->fate = fate_open;
        return -1;
    }
    return 0;
}

void bel_second_second_division_outcome(TABLE_LEAGUE& league, CLUB* team, int stage, std::uint8_t a, std::uint8_t b,
                                        std::uint8_t c)
{
    if (stage == 3) {
        // Group places are moved down by one, so first in the group is stored as 2 and fourth as
        // 5.
        league.set_team_outcome_codes(team, static_cast<std::uint8_t>(a + 1), static_cast<std::uint8_t>(b + 1),
                                      static_cast<std::uint8_t>(c + 1));
        return;
    }
    playoff_places_outcome(league, team, stage, a, b, c, 5);
}

FATE_TEXT bel_second_second_division_fate_text(const TABLE_LEAGUE&, const FATE_ASK& ask)
{
    if (ask.stage == -1) return FATE_TEXT::standard();
    // The period tables have no texts; the play-off group only its winner's.
    if (ask.stage != 3 || ask.fate != fate_promoted) return FATE_TEXT::none();
    // The full text names both club and competition, while the headline has room for the club
    // alone.
    return ask.full_text ? FATE_TEXT::club_and_name("{}<%s - Team Name(e.g.Brighton)>{} have finished top of the {}<%s - "
                                                    "Competition(e.g.Scottish First Division)>{} playoff group.")
                         : FATE_TEXT::club(playoff_winner_headline(false));
}

}  // namespace

// The periods' play-off places and the play-off group's winner.
const FATE_RULES belgian_second_division_fates = {.staff_records = bel_second_second_division_staff_records,
                                                  .text = bel_second_second_division_fate_text,
                                                  .outcome = bel_second_second_division_outcome};
