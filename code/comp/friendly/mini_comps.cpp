// The competitions of friendly tournaments, played by the ordinary cup and league machinery: a four-team cup
// over two days and a one-meeting league over three days, every match at the organiser's ground.
#include "code/comp/friendly/mini_comps.h"

#include <cstring>

#include "base/report.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_stats.h"
#include "code/comp/cup.h"
#include "code/comp/league.h"
#include "code/database/records/database_tables.h"
#include "platform/little_endian.h"

namespace {

// Builds small friendly competitions on the shared CUP and LEAGUE classes, replacing their
// schedules with rows worked out from a start date. A make function checks its arguments, creates
// the object and calls build, which fills the inherited fields and has setup_rules fetch the rows
// from create_schedule. Those rows depend on start and season_year, so both must be set before
// setup_rules runs. The load functions skip build and restore a bare object through
// load_from_disk.
constexpr std::int32_t venue_none = 1;
constexpr std::int32_t venue_given_stadium = 16;
constexpr std::int8_t mini_afternoon = 1;
constexpr std::int8_t mini_evening = 2;

// Gives -1 both for an unknown club and for a stadium id without a record, so callers get a real
// stadium or -1.
std::int32_t ground_of(std::int32_t club)
{
    const CLUB* record = database_tables().clubs.get(club);
    if (!record) return -1;
    const std::int32_t stadium = record->stadium;
    return database_tables().stadiums.get(stadium) ? stadium : -1;
}

// Writes eight bytes: day in two, year in two, leap in four. take_date reads the same layout, so
// the two must change together.
void put_date(std::vector<std::uint8_t>& out, const DATE& date)
{
    append_le<std::int16_t>(out, date.day);
    append_le<std::int16_t>(out, static_cast<std::int16_t>(date.year));
    append_le<std::int32_t>(out, date.leap);
}

// Reads a date from the front of the bytes; false when they are short.
bool take_date(std::span<const std::uint8_t>& rest, DATE& date)
{
    if (rest.size() < 8) return false;
    date.day = load_le<std::int16_t>(rest.data());
    // The year is stored as a signed 16-bit value; the cast back to unsigned keeps large years
    // whole, so 40000, stored as -25536, reads as 40000 again.
    date.year = static_cast<std::uint16_t>(load_le<std::int16_t>(rest.data() + 2));
    date.leap = load_le<std::int32_t>(rest.data() + 4);
    rest = rest.subspan(8);
    return true;
}

// Keeps start and match_rules beside the CUP state because create_schedule works out its rows from
// them.
class MINI_CUP : public CUP {
public:
    DATE start;
    std::int16_t match_rules = 0;
    bool extra_short = false;

    explicit MINI_CUP(CLUB_COMP* competition)
    {
        record = competition;
        stage_index = -1;
    }

    // Sets start, season_year and match_rules ahead of setup_rules, which reads them through
    // create_schedule; the fixture tree is mapped after that, from a filled round table. teams
    // must hold four ids, the organiser first.
    bool build(const std::int32_t teams[4], std::int16_t year, std::uint8_t cup_scope, const DATE& first_day,
               std::int16_t rules)
    {
        season_year = year;
        last_stage = -1;
        stage_count = 0;
        current_round = 0;
        all_rounds_played = 0;
        scope = cup_scope;
        start = first_day;
        match_rules = rules;
        substitutes = 9;
        substitutions = 9;
        venue_stadium_id = ground_of(teams[0]);
        team_count = 4;
        entrants.clear();
        for (int p = 0; p < 4; ++p) entrants.push_back(CUP_ENTRANT{teams[p], 0, 0});
        // own_stats owns the object and stats is a plain pointer to it, so the two must be
        // replaced together.
        own_stats = std::make_unique<COMP_STATS>(this);
        stats = own_stats.get();
        bool ok = setup_rules() >= 0;
        if (ok && map_fixture_tree() < 0) ok = false;
        if (!ok) REPORT_ERROR();
        return ok;
    }

    int setup_rules() override
    {
        COMP_SCHEDULE schedule;
        if (!create_schedule(-1, schedule)) return -1;
        round_table = std::move(schedule.rounds);
        round_count = static_cast<std::int16_t>(round_table.size());
        return 1;
    }

    // Row 0 is the semi-finals on the first day; row 1 the final and row 2 the third-place match,
    // both on the next day. Years are stored as offsets from season_year: with a start on the last
    // day of season_year, rows 1 and 2 get match_year_offset 1 while draw_year_offset stays 0.
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override
    {
        if (stage != -1) return false;
        schedule.match_days_kind = false;
        schedule.rounds.assign(3, CUP_ROUND{});
        const DATE next_day = start.add_days(1);
        const std::int16_t codes[3] = {round_semi_finals, round_final, round_third_place};
        for (int r = 0; r < 3; ++r) {
            CUP_ROUND& row = schedule.rounds[static_cast<std::size_t>(r)];
            const DATE match = r == 0 ? start : next_day;
            row.draw_day = start.day;
            row.draw_year_offset = static_cast<std::int8_t>(start.year - season_year);
            row.match_day = match.day;
            row.match_year_offset = static_cast<std::int8_t>(match.year - season_year);
            row.part_of_day = static_cast<std::uint8_t>(r == 1 ? mini_evening : mini_afternoon);
            row.round_code = codes[r];
            row.round_key = static_cast<std::int16_t>(r);
            row.draw_flags = 0;
            // The semi-finals alone carry the added 0x100: match_rules 2 gives 0x102 in row 0 and
            // 2 in rows 1 and 2.
            row.first_match_rules = static_cast<std::int16_t>(r == 0 ? match_rules + 0x100 : match_rules);
            row.second_match_rules = 0;
            row.third_match_rules = 0;
            row.venue = r == 0 ? venue_none : venue_given_stadium;
            row.fixture_kind = 1;
            row.team_count = static_cast<std::int16_t>(r == 0 ? 4 : 2);
            row.tie_count = static_cast<std::int16_t>(r == 0 ? 2 : 1);
            row.new_entrant_count = static_cast<std::int16_t>(r == 0 ? 4 : 0);
            row.first_new_entrant = 0;
            row.replays_allowed = 0;
            row.legs = 1;
            row.days_to_replay = 0;
            for (auto& slot : row.tv_slots) slot = CUP_TV_SLOT{0, -1, -1, -1};
            // Row 0 has no venue of its own: its two slots name the given stadium and split the
            // semi-finals between evening and afternoon of the same day.
            if (r == 0) {
                const auto weekday = static_cast<std::int8_t>(start.get_weekday());
                row.tv_slots[0] = CUP_TV_SLOT{venue_given_stadium, weekday, mini_evening, 3};
                row.tv_slots[1] = CUP_TV_SLOT{venue_given_stadium, weekday, mini_afternoon, 3};
            }
            row.loser_place = 0;
            row.appearance_money = row.winner_prize = row.loser_prize = 0;
        }
        schedule.round_code = round_semi_finals;
        return true;
    }

    void record_winners() override {}

    // Reads ten bytes in the order save_extra_to_disk writes them. The date goes to a local first,
    // so start keeps its value unless the match rules are present too.
    int load_extra_from_disk(std::span<const std::uint8_t>& rest) override
    {
        DATE date;
        if (!take_date(rest, date) || rest.size() < 2) {
            // A short tail ends this tournament (its loader refuses it), not the game.
            extra_short = true;
            return -1;
        }
        start = date;
        match_rules = load_le<std::int16_t>(rest.data());
        rest = rest.subspan(2);
        return 1;
    }

    void save_extra_to_disk(std::vector<std::uint8_t>& out) override
    {
        put_date(out, start);
        append_le<std::int16_t>(out, match_rules);
    }
};

// The match rules go into the inherited points_rules, so start is the one value this class adds to
// the saved state.
class MINI_LEAGUE : public LEAGUE {
public:
    DATE start;

    explicit MINI_LEAGUE(CLUB_COMP* competition)
    {
        record = competition;
        stage_index = -1;
    }

    // The order matters: the schedule first, then the table, the fixtures and the sorting, and
    // last the stats and the ranking. teams needs teams_wanted ids, the organiser first, while
    // order needs four entries even for three teams.
    bool build(int teams_wanted, const std::int32_t teams[4], const DATE& first_day, std::uint8_t win,
               std::uint8_t draw, const std::uint8_t order[4], std::int16_t year, std::uint8_t league_scope,
               std::int16_t rules)
    {
        team_count = static_cast<std::int16_t>(teams_wanted);
        win_points = win;
        draw_points = draw;
        for (int k = 0; k < 4; ++k) tie_breaks[k] = order[k];
        season_year = year;
        scope = league_scope;
        parent_id = next_id = -1;
        stage_index = -1;
        last_stage = -1;
        stage_count = 0;
        points_rules = rules;
        start = first_day;
        venue_stadium_id = ground_of(teams[0]);
        if (setup_rules() <= 0) {
            REPORT_ERROR();
            return false;
        }
        std::vector<std::int32_t> clubs(teams, teams + teams_wanted);
        make_table(clubs);
        team_count = static_cast<std::int16_t>(teams_wanted);
        if (create_fixtures() == 0 || sort_table() == 0) {
            REPORT_ERROR();
            return false;
        }
        own_stats = std::make_unique<COMP_STATS>(this);
        stats = own_stats.get();
        rank_teams();
        return true;
    }

    int setup_rules() override
    {
        promoted_count = playoff_count = relegation_playoff_count = relegated_count = 0;
        substitutes = 9;
        substitutions = 9;
        round_count = 1;
        fixture_kind = 1;
        COMP_SCHEDULE schedule;
        if (!create_schedule(-1, schedule)) return 0;
        match_days = std::move(schedule.match_days);
        match_day_count = static_cast<std::int16_t>(match_days.size());
        round_code = schedule.round_code;
        return 1;
    }

    // Three days suffice for either size: four teams have six matches, two a day, and three teams
    // have three matches, one a day. Day k is start plus k, with its year as an offset from
    // season_year.
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override
    {
        if (stage != -1) return false;
        schedule.match_days_kind = true;
        schedule.match_days.assign(3, LEAGUE_MATCH_DAY{});
        for (int k = 0; k < 3; ++k) {
            const DATE date = start.add_days(static_cast<std::int16_t>(k));
            LEAGUE_MATCH_DAY& row = schedule.match_days[static_cast<std::size_t>(k)];
            row.day = date.day;
            row.year_offset = static_cast<std::int16_t>(date.year - season_year);
            row.part_of_day = static_cast<std::uint8_t>(mini_afternoon);
            row.venue = venue_none;
            // Every slot is first closed with slot_kind_end; the two real ones, evening and
            // afternoon, then overwrite the front.
            for (auto& slot : row.slots) slot = MATCH_DAY_SLOT{0, -1, -1, slot_kind_end};
            const auto weekday = static_cast<std::int8_t>(date.get_weekday());
            row.slots[0] = MATCH_DAY_SLOT{venue_given_stadium, weekday, mini_evening, 3};
            row.slots[1] = MATCH_DAY_SLOT{venue_given_stadium, weekday, mini_afternoon, 3};
        }
        schedule.round_code = 0;
        return true;
    }

    // Both hooks are empty: the league is played once, so a new season does not set it up again.
    void record_winners() override {}
    void start_new_season() override {}

    int load_extra_from_disk(std::span<const std::uint8_t>& rest) override
    {
        DATE date;
        if (!take_date(rest, date)) {
            REPORT_ERROR();
            return -1;
        }
        start = date;
        return 1;
    }

    void save_extra_to_disk(std::vector<std::uint8_t>& out) override { put_date(out, start); }
};

}  // namespace

// The caller owns the result, but the competition keeps the record pointer, so the record must
// outlive it.
std::unique_ptr<COMP> make_mini_cup(const std::int32_t teams[4], CLUB_COMP* record, const DATE& start,
                                    std::int16_t season_year, std::uint8_t scope, std::int16_t match_rules)
{
    if (!record || !teams) {
        REPORT_ERROR();
        return nullptr;
    }
    auto cup = std::make_unique<MINI_CUP>(record);
    if (!cup->build(teams, season_year, scope, start, match_rules)) return nullptr;
    return cup;
}

std::unique_ptr<COMP> make_mini_league(int team_count, const std::int32_t teams[4], CLUB_COMP* record,
                                       const DATE& start, std::uint8_t points_for_win, std::uint8_t points_for_draw,
                                       const std::uint8_t tie_breaks[4], std::int16_t season_year, std::uint8_t scope,
                                       std::int16_t match_rules)
{
    // The schedule is fixed at three match days, and five teams meeting once would need five.
    if (!record || !teams || team_count < 3 || team_count > 4) {
        REPORT_ERROR();
        return nullptr;
    }
    auto league = std::make_unique<MINI_LEAGUE>(record);
    if (!league->build(team_count, teams, start, points_for_win, points_for_draw, tie_breaks, season_year, scope,
                       match_rules))
        return nullptr;
    return league;
}

std::unique_ptr<COMP> load_mini_cup(CLUB_COMP* record)
{
    if (!record) return nullptr;
    auto cup = std::make_unique<MINI_CUP>(record);
    if (cup->load_from_disk(1) != 1) return nullptr;
    return cup;
}

std::unique_ptr<COMP> load_mini_league(CLUB_COMP* record)
{
    if (!record) return nullptr;
    auto league = std::make_unique<MINI_LEAGUE>(record);
    // Loading skips build, which normally sets these counts, so they get the values of a full
    // league before the file is read.
    league->team_count = 4;
    league->match_day_count = 3;
    if (league->load_from_disk(1) != 1) {
        REPORT_ERROR();
        return nullptr;
    }
    return league;
}

// The round table of a tournament cup, for the tests of its dates and rules.
std::vector<CUP_ROUND> mini_cup_round_table(const std::int32_t teams[4], CLUB_COMP* record, const DATE& start,
                                            std::int16_t match_rules)
{
    // A bare cup with just the fields create_schedule reads, so no ground, entrants or stats are
    // needed. With season_year taken from start, the offsets are 0 unless the second day falls in
    // the next year.
    MINI_CUP cup(record);
    cup.start = start;
    cup.season_year = static_cast<std::int16_t>(start.year);
    cup.match_rules = match_rules;
    (void)teams;
    COMP_SCHEDULE schedule;
    cup.create_schedule(-1, schedule);
    return schedule.rounds;
}
