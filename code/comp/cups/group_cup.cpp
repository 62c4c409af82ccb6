// The group-stage national cup: pool, groups, knock-out stage, ranking, outcome places, records and the pool's
// block of the state file.
#include "code/comp/cups/group_cup.h"

#include <algorithm>

#include "base/report.h"
#include "code/comp/club_strength.h"
#include "code/comp/comp_news_text.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_stats.h"
#include "code/comp/comp_util.h"
#include "code/comp/cup_stage.h"
#include "code/comp/fix_man.h"
#include "code/comp/league_stage.h"
#include "code/comp/leagues/league_tools.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "base/comp_text.h"
#include "code/news/news_text.h"
#include "code/news/news_text_parts.h"
#include "code/services/continental_places.h"
#include "code/services/records_history.h"
#include "code/services/service_slot.h"
#include "platform/little_endian.h"

// Runs a cup that plays groups first and a knock-out last. The cup object is itself the first
// group and keeps its table; the further groups and the knock-out are separate objects in stages,
// and last_stage tells how far the building has come. build_season fills team_pool, ranks its
// clubs and then deals them out, marking each slot taken with -1. next_stage later builds the
// knock-out from the group tables. A cup that chooses its clubs later waits with an empty pool
// instead.
std::vector<LEAGUE_MATCH_DAY> group_calendar(std::span<const GROUP_DAY> days, std::int16_t season_year)
{
    std::vector<LEAGUE_MATCH_DAY> out(days.size(), LEAGUE_MATCH_DAY{});
    std::span<LEAGUE_MATCH_DAY> view(out);
    for (std::size_t i = 0; i < days.size(); ++i) {
        const GROUP_DAY d = days[i];
        const int row = static_cast<int>(i);
        set_match_day(view, row, d.day, d.month, d.year, d.weekday, d.part, season_year, 0);
        for (int slot = 0; slot < match_day_slot_count; ++slot) set_match_day_slot(view, row, slot, -1, -1, -1, 0);
    }
    return out;
}

// Members of this class are destroyed before the base class, so a stats pointer still aimed at
// own_stats would dangle in the base destructor.
GROUP_CUP::~GROUP_CUP()
{
    if (stats == own_stats.get()) stats = nullptr;
}

// The settings must be filled in before this call, since they size a new pool and check a loaded
// one. Called from a derived constructor's body, it reaches that class's own fill_pool. A
// successful load ends the opening with nothing built anew.
void GROUP_CUP::open(std::int16_t year, CLUB_COMP* competition)
{
    record = competition;
    season_year = year;
    substitutes = settings.substitutes;
    substitutions = settings.substitutions;
    ruling_body = settings.ruling_body;
    importance = 12;
    if (load_from_disk(1) != 0) {
        loaded = true;
        return;
    }
    if (chooses_later()) wait_for_entrants();
    else build_season();
}

void GROUP_CUP::open_stages()
{
    season_built = false;
    league_flags = settings.league_flags;
    stage_index = -1;
    last_stage = -1;
    stage_count = settings.groups;
    stages.clear();
    stages.resize(static_cast<std::size_t>(std::max<int>(settings.groups, 1)));
}

// Leaves the cup idle, with no clubs and running at 0. The rules and calendar are still set up;
// continental_choice_due looks at match_days in just this state.
void GROUP_CUP::wait_for_entrants()
{
    open_stages();
    team_pool.clear();
    if (!own_stats) own_stats = std::make_unique<COMP_STATS>(this);
    stats = own_stats.get();
    if (setup_rules() == 0) REPORT_ERROR();
    free_table();
    team_count = 0;
    games_per_team = -1;
    running = 0;
}

bool GROUP_CUP::build_season()
{
    open_stages();
    team_pool.assign(static_cast<std::size_t>(std::max<int>(settings.pool_size, 0)), -1);
    if (!fill_pool(team_pool)) {
        REPORT_ERROR();
        return false;
    }
    // fill_pool may change the vector's length; it is brought back to pool_size because
    // load_extra_from_disk refuses another count for a built season.
    team_pool.resize(static_cast<std::size_t>(std::max<int>(settings.pool_size, 0)), -1);
    top_up_pool();
    if (!own_stats) own_stats = std::make_unique<COMP_STATS>(this);
    stats = own_stats.get();
    // Must come before take_group_clubs, which overwrites the slots it uses with -1, while
    // rank_teams reads its clubs from those slots.
    rank_teams();
    if (setup_rules() == 0) {
        REPORT_ERROR();
        return false;
    }
    const std::vector<std::int32_t> own = take_group_clubs(0);
    make_table(own);
    team_count = static_cast<std::int16_t>(own.size());
    games_per_team = -1;
    if (own.size() >= 2) {
        if (create_fixtures() == 0 || sort_table() == 0) {
            REPORT_ERROR();
            return false;
        }
    } else {
        debug_text("%s %d: the cup's own group has %d clubs", record ? record->name : "?", season_year,
                   static_cast<int>(own.size()));
    }
    if (own.empty()) {
        // Without a club in its own group the cup could never see itself complete: the season closes at once,
        // without a winner, and the next one is built as usual.
        debug_text("%s %d: no clubs, the season closes without a winner", record ? record->name : "?", season_year);
        completed = 1;
        season_closed = 1;
        season_built = true;
        running = 1;
        return true;
    }
    add_group_fixtures_news();
    // Stage k holds group k + 1. With eleven groups the loop leaves last_stage at 9, so the
    // following next_stage call moves to 10 and builds the knock-out.
    if (!settings.groups_later)
        for (int k = 0; k < settings.groups - 1; ++k) create_group_stage(k);
    season_built = true;
    running = 1;
    return true;
}

void GROUP_CUP::top_up_pool()
{
    int empty = 0;
    for (std::int32_t id : team_pool) empty += id < 0 ? 1 : 0;
    if (empty == 0) return;
    // Each empty slot takes the nation's best club not yet in the pool: no group waits for a club that
    // never comes.
    std::vector<CUP_ENTRANT> listed;
    for (std::int32_t id : team_pool)
        if (id >= 0) listed.push_back(CUP_ENTRANT{id, 0, 0});
    std::vector<CUP_ENTRANT> list_out = listed;
    ENTRY_LIST list(list_out, static_cast<int>(team_pool.size()));
    // Clubs already placed are listed first, so that found marks where the additions begin. With
    // found at 41 and three empty slots, entries 41, 42 and 43 fill them in slot order.
    for (const CUP_ENTRANT& e : listed) list.add(club_at(e.team), 0);
    const int found = list.size();
    list.top_up_from_nation(record ? record->nation : -1, 0);
    std::size_t next = static_cast<std::size_t>(found);
    for (std::int32_t& slot : team_pool)
        if (slot < 0 && next < list_out.size()) slot = list_out[next++].team;
    const int topped = static_cast<int>(next) - found;
    debug_text("%s %d: %d of %d pool places found, %d more taken from the nation's clubs", record ? record->name : "?",
               season_year, static_cast<int>(team_pool.size()) - empty, static_cast<int>(team_pool.size()), topped);
}

int GROUP_CUP::setup_rules()
{
    round_count = settings.meetings;
    win_points = 3;
    draw_points = 1;
    fixture_kind = settings.fixture_kind;
    std::copy(settings.tie_breaks, settings.tie_breaks + 4, tie_breaks);
    promoted_count = settings.qualifiers;
    playoff_count = relegation_playoff_count = relegated_count = 0;
    parent_id = next_id = -1;
    merit_mode = 2;
    prize_fund = settings.prize_pot;
    return take_calendar(*this) ? 1 : 0;
}

// Stage -1 is the cup's own group, 0 to knockout_index() - 1 are the other groups. A stage outside
// the range or an empty calendar gives false.
bool GROUP_CUP::create_schedule(int stage, COMP_SCHEDULE& schedule)
{
    if (stage == knockout_index()) {
        schedule.match_days_kind = false;
        schedule.round_code = 0;
        schedule.rounds = knockout_rows();
        return !schedule.rounds.empty();
    }
    if (stage < -1 || stage > knockout_index() - 1) return false;
    schedule.match_days_kind = true;
    schedule.round_code = static_cast<std::int16_t>(settings.first_group_code + stage + 1);
    schedule.match_days = group_days();
    return !schedule.match_days.empty();
}

std::vector<LEAGUE_MATCH_DAY> GROUP_CUP::group_days()
{
    if (settings.day_venue == 0) return group_calendar(settings.days, season_year);
    std::vector<LEAGUE_MATCH_DAY> out(settings.days.size(), LEAGUE_MATCH_DAY{});
    std::span<LEAGUE_MATCH_DAY> days(out);
    for (std::size_t i = 0; i < settings.days.size(); ++i) {
        const GROUP_DAY d = settings.days[i];
        set_match_day(days, static_cast<int>(i), d.day, d.month, d.year, d.weekday, d.part, season_year,
                      settings.day_venue);
    }
    return out;
}

std::vector<CUP_ROUND> GROUP_CUP::knockout_rows() { return make_round_rows(settings.knockout, season_year); }

// value_index 0, 1 and 2 stand for the expected, best and worst outcome. A result of 0 tells
// record_team_outcome to keep its value.
std::uint8_t GROUP_CUP::group_outcome_place(int value_index, int place)
{
    return value_index >= 0 && value_index < 3 ? settings.places[value_index].of(place) : 0;
}

// Removes the clubs it returns from the pool, so no other group can get them. The result may be
// shorter than the group size.
std::vector<std::int32_t> GROUP_CUP::take_group_clubs(int g)
{
    std::vector<std::int32_t> out;
    const int size = group_size_of(g);
    if (settings.group_stride > 0) {
        // Group 2 with four clubs and a stride of 11 takes slots 2, 13, 24 and 35. An empty slot
        // is passed over without a replacement.
        for (int k = 0; k < size; ++k) {
            const std::size_t slot = static_cast<std::size_t>(g + settings.group_stride * k);
            if (slot >= team_pool.size() || team_pool[slot] < 0) continue;
            out.push_back(team_pool[slot]);
            team_pool[slot] = -1;
        }
        return out;
    }
    // Without a stride the first occupied slots are taken, whatever g is, so the order of the
    // calls decides which clubs a group gets.
    for (std::int32_t& slot : team_pool) {
        if (static_cast<int>(out.size()) >= size) break;
        if (slot < 0) continue;
        out.push_back(slot);
        slot = -1;
    }
    return out;
}

// Adds one entry per group, -1 where the group has no such row, so an entry's position still tells
// its group.
void GROUP_CUP::add_row(std::vector<std::int32_t>& clubs, int row)
{
    for (int g = 0; g < settings.groups; ++g) clubs.push_back(group_club(g, row));
}

void GROUP_CUP::add_best_of_row(std::vector<std::int32_t>& clubs, int row, int count)
{
    std::vector<std::int32_t> best = best_of_row(row, count);
    best.resize(static_cast<std::size_t>(count), -1);
    clubs.insert(clubs.end(), best.begin(), best.end());
}

std::int32_t GROUP_CUP::take_pool_club()
{
    for (std::int32_t& slot : team_pool)
        if (slot >= 0) {
            const std::int32_t id = slot;
            slot = -1;
            return id;
        }
    return -1;
}

void GROUP_CUP::create_group_stage(int index)
{
    const std::vector<std::int32_t> clubs = take_group_clubs(index + 1);
    // Moves on before the checks below, so a group left out for want of clubs does not hold
    // next_stage back from the knock-out.
    last_stage = index;
    if (clubs.size() < 2) {
        // A group without two clubs plays nothing: its place stays empty (a missing stage counts as complete)
        // and its knock-out places are given away as walkovers.
        debug_text("%s %d: group %d has %d clubs", record ? record->name : "?", season_year, index + 2,
                   static_cast<int>(clubs.size()));
        return;
    }
    COMP_SCHEDULE schedule;
    if (!create_schedule(index, schedule)) {
        REPORT_ERROR();
        return;
    }
    LEAGUE_STAGE_SETTINGS s =
        parent_stage_settings(*this, static_cast<int>(clubs.size()), settings.meetings, index, schedule.round_code);
    s.counts[0] = promoted_count;
    s.importance = importance;
    s.scope = scope;
    s.points_rules = group_points_rules(index + 1);
    s.league_flags = league_flags;
    auto stage = std::make_unique<LEAGUE_STAGE>(*this, s, clubs, schedule.match_days);
    stage->add_group_fixtures_news();
    stages[static_cast<std::size_t>(index)] = std::move(stage);
}

CUP* GROUP_CUP::knockout() { return dynamic_cast<CUP*>(stage_at(*this, knockout_index())); }

// Group g stands at stage g - 1, since group 0 is the cup itself. Callers must test for null, as a
// group may not have been built.
LEAGUE* GROUP_CUP::group(int g)
{
    if (g == 0) return this;
    return dynamic_cast<LEAGUE*>(stage_at(*this, g - 1));
}

// Rows count from 0, the top of the table. A missing group or row gives -1, which the knock-out
// takes as an empty place.
std::int32_t GROUP_CUP::group_club(int g, int row)
{
    LEAGUE* league = group(g);
    if (!league || row < 0 || static_cast<std::size_t>(row) >= league->table.size()) return -1;
    return league->table[static_cast<std::size_t>(row)].team;
}

// Compares the clubs standing in the same row of different groups. Missing or short groups can
// leave fewer than count; add_best_of_row pads the gap.
std::vector<std::int32_t> GROUP_CUP::best_of_row(int row, int count)
{
    struct CANDIDATE {
        TABLE_TOTALS totals;
        std::int32_t team;
        int group;
    };
    std::vector<CANDIDATE> candidates;
    for (int g = 0; g < settings.groups; ++g) {
        LEAGUE* league = group(g);
        if (!league || row < 0 || static_cast<std::size_t>(row) >= league->table.size()) continue;
        const LEAGUE_TABLE_ROW r = league->table[static_cast<std::size_t>(row)];
        if (r.team >= 0) candidates.push_back(CANDIDATE{r.overall, r.team, g});
    }
    // Points decide first, then the tie-break codes in order. With equal points and goal
    // difference as the first code, goals of 5-3 beat 4-3, as 2 is more than 1.
    const auto better = [this](const CANDIDATE& a, const CANDIDATE& b) {
        if (a.totals.points != b.totals.points) return a.totals.points > b.totals.points;
        for (std::uint8_t code : tie_breaks) {
            // A code not handled below leaves both values at 0, so it settles nothing and the next
            // one is tried.
            int x = 0, y = 0;
            if (code == tie_break_goal_difference) {
                x = a.totals.goals_for - a.totals.goals_against;
                y = b.totals.goals_for - b.totals.goals_against;
            } else if (code == tie_break_goals_for) {
                x = a.totals.goals_for;
                y = b.totals.goals_for;
            } else if (code == tie_break_wins) {
                x = a.totals.won;
                y = b.totals.won;
            }
            if (x != y) return x > y;
        }
        return a.group < b.group;
    };
    std::stable_sort(candidates.begin(), candidates.end(), better);
    std::vector<std::int32_t> out;
    for (const CANDIDATE& c : candidates) {
        if (static_cast<int>(out.size()) >= count) break;
        out.push_back(+c.team);
    }
    return out;
}

// Keeps the order that knockout_entrants sets. A short list is filled with -1 and a long one is
// cut; a list of seeds is kept to the same length.
void GROUP_CUP::create_knockout_stage()
{
    std::vector<std::int32_t> clubs;
    std::vector<std::int8_t> seeds;
    knockout_entrants(clubs, seeds);
    const std::size_t n = static_cast<std::size_t>(std::max<int>(settings.knockout_entrants, 0));
    clubs.resize(n, -1);
    if (!seeds.empty()) seeds.resize(n, 0);
    COMP_SCHEDULE schedule;
    if (!create_schedule(knockout_index(), schedule)) {
        REPORT_ERROR();
        return;
    }
    auto stage = std::make_unique<CUP_STAGE>(*this, clubs, record, schedule.rounds, season_year,
                                             static_cast<std::int8_t>(knockout_index()), scope,
                                             schedule.round_code, 20, 0, 0, 0, seeds.empty() ? nullptr : seeds.data());
    // Set before make_draw, so that the rule is in force when the first round is drawn.
    stage->walkover_empty_places = 1;
    CUP_STAGE* raw = stage.get();
    stages[static_cast<std::size_t>(knockout_index())] = std::move(stage);
    raw->make_draw(0);
}

// Moves last_stage on by one and builds a stage only when that reaches the knock-out. A call past
// the last stage is reported and changes nothing.
void GROUP_CUP::next_stage()
{
    if (last_stage >= settings.groups - 1) {
        debug_text("%s: every stage is built", record ? record->name : "?");
        REPORT_ERROR();
        return;
    }
    ++last_stage;
    if (static_cast<std::size_t>(last_stage) >= stages.size()) stages.resize(static_cast<std::size_t>(last_stage) + 1);
    if (last_stage == knockout_index()) create_knockout_stage();
}

void GROUP_CUP::record_winners()
{
    if (COMP* knockout = stage_at(*this, knockout_index())) knockout->record_winners();
}

// Places the clubs by reputation as if the stronger ones went furthest. Read from the final back,
// tie counts of 1, 2 and 4 give places 1, 2, 3, 3, 5, 5, 5 and 5: the losers of one round share a
// place.
void GROUP_CUP::rank_teams()
{
    if (!stats) {
        debug_text("%s: no statistics to rank in", record ? record->name : "?");
        REPORT_ERROR();
        return;
    }
    std::vector<CLUB*> clubs;
    for (std::int32_t id : team_pool) clubs.push_back(id >= 0 ? club_at(id) : nullptr);
    sort_clubs_by_reputation(clubs);
    const std::vector<CUP_ROUND> rows = knockout_rows();
    int place = 1, counter = 1;
    std::size_t next = 0;
    const auto give = [&](int p) {
        if (next < clubs.size()) {
            // An empty entry uses up its place without being stored. The position is passed as one
            // byte, hence the cap at 255.
            if (clubs[next]) stats->set_team_position(clubs[next], static_cast<std::uint8_t>(std::min(p, 255)));
            ++next;
        }
        ++counter;
    };
    for (std::size_t r = rows.size(); r-- > 0;) {
        const int ties = rows[r].tie_count;
        if (r + 1 == rows.size())
            for (int t = 0; t < ties; ++t) give(place);
        place = counter;
        for (int t = 0; t < ties; ++t) give(place);
    }
    // Clubs below the knock-out share places in blocks. With 22 places used and a block of 11, the
    // next eleven get 23 and those after them 34. A block of 0 would leave all the rest on one
    // place, so it counts as 1.
    const int block = std::max<int>(settings.ranking_block, 1);
    place = counter;
    while (next < clubs.size()) {
        give(place);
        if (counter == place + block) place = counter;
    }
}

// In the groups, the cup's own included, each value is translated separately and a 0 leaves the
// original. Knock-out outcomes go through unchanged.
void GROUP_CUP::record_team_outcome(CLUB* team, int stage, std::uint8_t expected, std::uint8_t best, std::uint8_t worst)
{
    std::uint8_t values[3] = {expected, best, worst};
    if (stage < knockout_index())
        for (int i = 0; i < 3; ++i) {
            const std::uint8_t mapped = group_outcome_place(i, values[i]);
            if (mapped != 0) values[i] = mapped;
        }
    set_team_outcome_codes(team, values[0], values[1], values[2]);
}

// Groups record qualification or failure to qualify, the knock-out records progress, win, lost
// final or exit. fate is narrowed to a signed byte first, so 254 is read as -2.
int GROUP_CUP::update_staff_records(CLUB* team, int fate, int stage, std::uint8_t*, const FIXTURE* fixture,
                                    MATCH_STATS_BLOCK* match_stats)
{
    if (!team) return 0;
    const STAFF_RECORD_SERVICES& staff = service<STAFF_RECORD_SERVICES>();
    const std::int8_t f = static_cast<std::int8_t>(fate);
    if (stage < knockout_index()) {
        if (f == static_cast<std::int8_t>(fate_top_6)) staff.add_qualification(*team, id(), 0, settings.qualification_code, 40);
        if (f == -2) staff.add_failed_to_qualify(*team, id(), 1052, 40);
        return 0;
    }
    const COMP* knockout = stage_at(*this, knockout_index());
    const int round = fixture ? static_cast<int>(fixture->round_key) : 0;
    const auto weight = static_cast<std::uint8_t>(
        compose_percent_step(50, 100, static_cast<std::int16_t>(round), settings.percent_steps));
    switch (f) {
    case 0:
        // The club has gone through, so the code is that of round + 1, while the exit below uses
        // the code of the fixture just played.
        staff.add_qualification(*team, id(), 0, knockout ? knockout->cup_round_code(round + 1) : 0, weight);
        break;
    case 1: staff.add_cup_winners(*team, fixture, match_stats); break;
    case 2: staff.add_cup_runners_up(*team, fixture, match_stats); break;
    case -1: staff.add_knocked_out(*team, id(), 0, fixture ? static_cast<std::int16_t>(fixture->round_code) : 0, weight); break;
    default: break;
    }
    return 0;
}

void GROUP_CUP::describe_team_fate(std::int32_t team, int fate, int stage, std::int16_t round, const FIXTURE* fixture,
                                   std::int16_t next_round, std::int32_t value, int performance, int full_text,
                                   COMP_TEXT& text)
{
    if (stage < knockout_index()) {
        const char* line = full_text == 0 && static_cast<std::int8_t>(fate) == static_cast<std::int8_t>(fate_top_6)
                               ? qualified_headline(stage)
                               : nullptr;
        if (line) {
            const news_text::NAME name = news_text::club_short(news_text::club(team));
            news_text::set(text, line, name.grammar, name.grammar, name.text);
            text.add_hot_word(name.text, link_club, team);
            return;
        }
        compose_group_qualification_text(team, round, record, fate, full_text, text);
        return;
    }
    // Names COMP outright, which passes over any version of this method in LEAGUE.
    COMP::describe_team_fate(team, fate, stage, round, fixture, next_round, value, performance, full_text, text);
}

int GROUP_CUP::load_from_disk(int flag)
{
    const int read = LEAGUE::load_from_disk(flag);
    if (read != 0) {
        // The walkover rule is not saved: a read knock-out stage gives its empty places away as before.
        if (auto* knockout = dynamic_cast<CUP*>(stage_at(*this, knockout_index()))) knockout->walkover_empty_places = 1;
        // Worked out from running, which is 1 after build_season succeeds and 0 while the cup
        // waits.
        season_built = running != 0;
    }
    return read;
}

// Reads a four-byte count and then a four-byte id per slot, and moves rest past them: 44 slots
// take 4 + 4 * 44 = 180 bytes. Returns 1, or -1 on refusal.
int GROUP_CUP::load_extra_from_disk(std::span<const std::uint8_t>& rest)
{
    const auto refuse = [&](const char* what) {
        debug_text("%s: %s", record ? record->name : "group cup", what);
        REPORT_ERROR();
        rest = {};  // the rest of the file cannot be read in step: the load fails
        return -1;
    };
    if (rest.size() < 4) return refuse("short team pool");
    const std::int32_t count = load_le<std::int32_t>(rest.data());
    // A member that chooses its clubs later has no pool while it waits.
    const bool waiting = count == 0 && chooses_later();
    // Checked before the count is used for a size, so a negative or huge number cannot reach the
    // arithmetic and allocation below.
    if (count < 0 || count > group_cup_pool_limit || (count != settings.pool_size && !waiting))
        return refuse("bad team pool size");
    if (rest.size() < 4 + 4 * static_cast<std::size_t>(count)) return refuse("short team pool");
    std::vector<std::int32_t> pool(static_cast<std::size_t>(count));
    // National sides stand past the clubs in the club table.
    const std::int32_t clubs = scope == comp_scope_national_teams ? database_tables().clubs.count : club_table_clubs();
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t id = load_le<std::int32_t>(rest.data() + 4 + 4 * static_cast<std::size_t>(i));
        // -1 is valid: it marks an empty slot or a club already dealt to a group.
        if (id < -1 || id >= clubs) return refuse("a team pool club outside the club table");
        pool[static_cast<std::size_t>(i)] = id;
    }
    rest = rest.subspan(4 + 4 * static_cast<std::size_t>(count));
    // Replaced only after each id has passed, so a refused block leaves team_pool as it was.
    team_pool = std::move(pool);
    return 1;
}

// Writes the layout that load_extra_from_disk reads. Emptied slots are written too, as -1, because
// the count must match there.
void GROUP_CUP::save_extra_to_disk(std::vector<std::uint8_t>& out)
{
    append_le(out, static_cast<std::int32_t>(team_pool.size()));
    for (std::int32_t id : team_pool) append_le(out, id);
}

// The statistics are closed before season_year moves on, and the year moves before the rebuild, as
// the calendar is worked out from it.
void GROUP_CUP::start_new_season()
{
    season_closed = 0;
    free_table();
    match_days.clear();
    match_day_count = 0;
    if (stats) stats->end_season(1);
    team_pool.clear();
    for (auto& stage : stages) stage.reset();
    season_year = static_cast<std::int16_t>(season_year + season_step());
    last_stage = -1;
    completed = 0;
    merit_paid = 0;
    running = 1;
    tie_playoff_pending = 0;
    if (chooses_later()) wait_for_entrants();
    else build_season();
}

// Tells a waiting cup in the evening whether to choose its clubs now: once the continental places
// for its season are known, or at the latest on the eve of its first match day. known tells the
// caller which case holds.
bool continental_choice_due(const LEAGUE& cup, const DATE& today, int evening, bool& known, const char* fallback)
{
    known = false;
    if (cup.running != 0 || evening == 0) return false;
    known = service<CONTINENTAL_PLACES_SERVICES>().last_computed_year() == cup.season_year;
    // With a first match day on 11 August this turns true on 10 August, as 10 + 1 reaches 11.
    // Without match days it stays false.
    const bool due =
        !cup.match_days.empty() && today.add_days(1) >= match_day_date(cup.match_days[0], cup.season_year);
    if (!known && due)
        debug_text("%s %d: the continental places are not known, %s", cup.record ? cup.record->name : "?",
                   cup.season_year, fallback);
    return known || due;
}
