// The players' season statistics: match recording, values, cells, form and languages.
#include "code/people/player_stats.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/file_llist.h"
#include "base/langlib.h"
#include "base/os.h"
#include "base/random.h"
#include "base/report.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/people_records.h"
#include "code/services/calendar_calls.h"
#include "code/services/competitions.h"
#include "code/services/contracts.h"
#include "code/services/played_match.h"
#include "code/services/service_slot.h"

namespace {

DATABASE_TABLES& db() { return database_tables(); }

// Null for a null person and for one without a player record, so callers can test the result
// alone.
const PLAYER* player_of(const STAFF* staff) { return staff ? db().players.get(staff->player) : nullptr; }

// The last five ratings are packed as four-bit numbers, two to a byte with the earlier one in the
// low half. Slot 0 is the oldest and slot 4 the newest, so slot 3 is the high half of the second
// byte.
int nibble(const PLAYER_STATS_ENTRY& entry, int slot)
{
    const std::uint8_t byte = entry.form[slot / 2];
    return slot % 2 == 0 ? byte & 0x0F : byte >> 4;
}

// Drops the oldest rating and puts the new one last. 6 7 8 7 6 followed by a 9 becomes 7 8 7 6 9,
// stored as the bytes 0x87, 0x67 and 0x09.
void shift_form(PLAYER_STATS_ENTRY& entry, int rating)
{
    int slots[5];
    for (int i = 0; i < 5; ++i) slots[i] = nibble(entry, i);
    for (int i = 0; i < 4; ++i) slots[i] = slots[i + 1];
    // Only four bits fit, so ratings must lie within 0 to 15, and a 0 reads back as an empty slot.
    slots[4] = rating & 0x0F;
    entry.form[0] = static_cast<std::uint8_t>(slots[0] | slots[1] << 4);
    entry.form[1] = static_cast<std::uint8_t>(slots[2] | slots[3] << 4);
    entry.form[2] = static_cast<std::uint8_t>(slots[4]);
}

// A counter plus an amount, wrapping at the counter's width (packed fields are passed and set by value).
template <class T>
T wrapped(T counter, long long amount)
{
    using U = std::make_unsigned_t<T>;
    // The sum is cut to the unsigned type of the same width before it goes back, so an overflow
    // wraps in a defined way: an 8-bit 250 plus 10 becomes 4.
    return static_cast<T>(static_cast<U>(static_cast<long long>(static_cast<U>(counter)) + amount));
}

// True means refused: the formatters then return 0 without writing. Buffers must be longer than 50
// characters, even for a cell of one digit.
bool short_buffer(const char* text, int length)
{
    if (!text || length <= 50) {
        REPORT_ERROR();
        return true;
    }
    return false;
}

const char* const scope_names[stats_scope_count] = {"Non Competitive<%s - COMMENT - includes friendly and reserve>", "League", "Cup",
                                                    "Continental<%s - COMMENT - continental player stats>",
                                                    "International<%s - COMMENT - international player stats>", "Senior Club"};
// Indexed by column number minus one. The columns from 18 up exist only as values in get_stat and
// have no heading.
const char* const column_names[17] = {"Apps", "Gls", "Con<%s - COMMENT - player goals conceded>", "Pens", "Asts", "Tgls", "Tcon",
                                      "Won<%s - COMMENT - games won>", "Lost", "Yel", "Red", "MoM", "Pass %%", "Tck", "Drb",
                                      "Sh Tar", "Av R"};

}  // namespace

void PLAYER_STATS_TOTALS::add(const PLAYER_SEASON_STATS& s)
{
    appearances += s.appearances;
    substitute_appearances += s.substitute_appearances;
    goals += s.goals;
    conceded += s.conceded;
    penalties_taken += s.penalties_taken;
    penalties_scored += s.penalties_scored;
    assists += s.assists;
    team_goals += s.team_goals;
    team_conceded += s.team_conceded;
    won += s.won;
    lost += s.lost;
    yellow_cards += s.yellow_cards;
    red_cards += s.red_cards;
    man_of_the_match += s.man_of_the_match;
    // The sum is -1 in a record marked free, so only positive sums are added.
    if (s.rating_sum > 0) rating_sum += s.rating_sum;
    // These counters are 16 bits wide and signed in the record. Read as unsigned they count up to
    // 65535, where a plain addition would take anything above 32767 as negative.
    passes += static_cast<std::uint16_t>(s.passes);
    passes_completed += static_cast<std::uint16_t>(s.passes_completed);
    tackles += static_cast<std::uint16_t>(s.tackles);
    dribbles += static_cast<std::uint16_t>(s.dribbles);
    shots += static_cast<std::uint16_t>(s.shots);
    shots_on_target += static_cast<std::uint16_t>(s.shots_on_target);
    minutes += s.minutes;
}

// One instance for the whole program, built on the first call.
PLAYER_STATS& get_player_stats()
{
    static PLAYER_STATS manager;
    return manager;
}

PLAYER_STATS::PLAYER_STATS() = default;
PLAYER_STATS::~PLAYER_STATS() = default;

// Opened on first use and kept. After a reset the next call opens the file anew.
FILE_LLIST& PLAYER_STATS::history() const
{
    if (!history_)
        history_ = std::make_unique<FILE_LLIST>(get_data_path("ZEV_TEMP", player_stats_history_file), static_cast<std::int32_t>(sizeof(PLAYER_HISTORY_RECORD)));
    return *history_;
}

void PLAYER_STATS::reset()
{
    history_.reset();
    records_.clear();
    // Grows in steps of 100 alongside the vector in create_stats; it is a counted figure and not
    // the vector's own capacity.
    capacity_ = 100;
    free_records_ = 0;
    free_search_from_ = 0;
    // The averages start as if 100 ratings with a mean of 6.8 were already in, for full and quick
    // matches alike. A first rating of 9 then moves the mean only to 689 / 101, about 6.82.
    averages_[0][0] = averages_[1][0] = 680.0;
    averages_[0][1] = averages_[1][1] = 100.0;
    entries_.clear();
    languages_.clear();
    language_capacity_ = 0;
    language_slack_.clear();
}

// Builds the tables from the loaded database, so the players, staff, clubs, nations and today's
// date must be ready.
void PLAYER_STATS::new_game()
{
    // Must come before the history file is removed below, because it lets go of the open file
    // object.
    reset();
    PLAYER_STATS_ENTRY fresh{};
    // -1 stands for no record; a 0 would point every player at the first record of the table.
    for (int scope = 0; scope < stats_scope_count; ++scope) fresh.scopes[scope] = -1;
    fresh.history_first = -1;
    fresh.history_last = -1;
    // One entry for each player, found by using the player's id as the index.
    entries_.assign(static_cast<std::size_t>(std::max<std::int32_t>(0, db().players.count)), fresh);
    // A new game starts a fresh history file.
    std::remove(get_data_path("ZEV_TEMP", player_stats_history_file));
    build_initial_languages();
    import_database_history();
}

// Gives each person the languages that come with his nations, then lets staff who work abroad pick
// up the language of the club's country. Entries are added unsorted and put in order once at the
// end.
void PLAYER_STATS::build_initial_languages()
{
    const int this_year = game_state().today.year;
    // While every person's id passes those before it, the entries of his id are the ones his own turn adds, at
    // the table's end; otherwise the whole table is searched.
    std::int32_t highest_id = -1;
    bool rising_ids = true;
    for (const STAFF& person : db().staff.counted()) {
        rising_ids = rising_ids && person.id > highest_id;
        highest_id = std::max<std::int32_t>(highest_id, std::int32_t{person.id});
        const std::size_t own_from = rising_ids ? languages_.size() : 0;
        // The more adaptable a person is, the less weight a language needs: adaptability 20 gives
        // a threshold of 0, and 1 gives 190.
        const int threshold = (20 - person.adaptability) * 10;
        for (int language = 1; language <= 64; ++language) {
            const int weight = get_native_language_weight(&person, language);
            // With adaptability 10 the threshold is 100, so a weight of 500 gives level (500 -
            // 100) / 50 = 8 and a weight of 300 gives 4. A weight just over the threshold still
            // adds an entry, at level 0.
            if (weight != 0 && weight >= threshold) add_learned_language(person.id, language, std::min(10, (weight - threshold) / 50), false);
        }
        const CLUB* club = db().clubs.get(person.club);
        const NATION* club_nation = club ? db().nations.get(club->nation) : nullptr;
        // Only people with a non-player record and no player record, at a club outside their own
        // nation, go on from here.
        if (!db().non_players.get(person.non_player) || db().players.get(person.player) || !club_nation || club->nation == person.nation)
            continue;
        // Stays longer than 10 years count as 10; someone who joined this year gets nothing.
        const int years = std::min(10, this_year - static_cast<int>(RECORD_DATE(person.club_joined).year));
        if (years < 1) continue;
        // A twentieth of years times adaptability, rounded down: 4 years at 13 is 2.6 and gives 2.
        // The most is 10 years at 20, which gives 10.
        const int bonus = static_cast<int>(years * person.adaptability * 0.05);
        bool found = false;
        // The first pass may already have given him this language; then the bonus is added to that
        // level, up to 10, and no second entry is made.
        for (auto entry = languages_.begin() + static_cast<std::ptrdiff_t>(own_from); entry != languages_.end(); ++entry)
            if (entry->person == person.id && entry->language == club_nation->first_language) {
                entry->level = static_cast<std::int8_t>(std::min(10, entry->level + bonus));
                found = true;
            }
        if (!found) add_learned_language(person.id, club_nation->first_language, bonus, false);
    }
    // Needed before the first lookup, because get_learned_level searches by halves and relies on
    // the order.
    sort_languages();
}

// Null for an id outside the table, which also covers an empty table before new_game has run.
PLAYER_STATS_ENTRY* PLAYER_STATS::get_entry(std::int32_t player)
{
    if (player < 0 || player >= entry_count()) return nullptr;
    return &entries_[static_cast<std::size_t>(player)];
}

const PLAYER_STATS_ENTRY* PLAYER_STATS::get_entry(std::int32_t player) const
{
    if (player < 0 || player >= entry_count()) return nullptr;
    return &entries_[static_cast<std::size_t>(player)];
}

// Scopes count from 1 and are stored from 0. A null player or a scope out of range is reported as
// an error, while a player who simply has no record yet gives null without a report.
PLAYER_SEASON_STATS* PLAYER_STATS::get_scope_stats(const PLAYER* player, int scope)
{
    if (!player || scope < 1 || scope > stats_scope_count) {
        REPORT_ERROR();
        return nullptr;
    }
    const PLAYER_STATS_ENTRY* entry = get_entry(player->id);
    if (!entry) return nullptr;
    const std::int32_t index = entry->scopes[scope - 1];
    if (index < 0 || index >= record_count()) return nullptr;
    // Points into records_, so it goes stale when create_stats adds a record and the vector moves.
    return &records_[static_cast<std::size_t>(index)];
}

// Keeps the rule that no free record lies below free_search_from_. `record` must point into
// records_, as its index is worked out by subtraction.
void PLAYER_STATS::note_free_mark(const PLAYER_SEASON_STATS* record)
{
    free_search_from_ = std::min(free_search_from_, static_cast<std::size_t>(record - records_.data()));
}

PLAYER_SEASON_STATS* PLAYER_STATS::create_stats(const PLAYER* player, int scope)
{
    // Asking twice is harmless: a scope that already has a record gets the same one back with its
    // figures untouched.
    if (PLAYER_SEASON_STATS* existing = get_scope_stats(player, scope)) return existing;
    PLAYER_STATS_ENTRY* entry = player ? get_entry(player->id) : nullptr;
    if (!entry) return nullptr;
    // The lowest record marked free is taken; none lies before free_search_from_.
    std::int32_t index = -1;
    // With no free record counted, the scan is left out and the table grows at once.
    if (free_records_ > 0) {
        for (std::size_t i = free_search_from_; i < records_.size(); ++i)
            if (records_[i].rating_sum == -1) {
                index = static_cast<std::int32_t>(i);
                --free_records_;
                break;
            }
        // Everything up to the record taken is now in use, so the next search starts behind it.
        // When the scan found nothing the start moves to the table's end.
        free_search_from_ = index < 0 ? records_.size() : static_cast<std::size_t>(index) + 1;
    }
    if (index < 0) {
        if (record_count() >= capacity_) capacity_ += 100;
        // May move the whole table, so pointers handed out earlier must not be used after this.
        records_.emplace_back();
        index = record_count() - 1;
    }
    // Clears a reused record, including the -1 that marked it free.
    records_[static_cast<std::size_t>(index)] = PLAYER_SEASON_STATS{};
    entry->scopes[scope - 1] = index;
    return &records_[static_cast<std::size_t>(index)];
}

// Decides under which scope one side's match is counted. The order of the tests matters:
// friendlies and reserve competitions are sorted out before the region of the competition is asked
// for.
int PLAYER_STATS::match_scope(const PLAYED_MATCH& match, int side, int simulated_draw) const
{
    const std::int32_t comp = match.fixture_comp;
    // Matches with -2 for a competition have none to look up, so the caller's draw decides: 0
    // makes it a cup match, anything else a league match.
    if (comp == -2) return simulated_draw != 0 ? stats_scope_league : stats_scope_cup;
    // Friendlies are told apart by the home team: a national side makes them international, a club
    // makes them non competitive.
    if (match.friendly || service<FRIENDLY_CALLS>().is_friendly(comp))
        return is_national_team(db().clubs.get(match.home)) ? stats_scope_international : stats_scope_non_competitive;
    if (comp >= 0 && (comp == RESERVE || comp == _B__INTERNATIONAL || comp == UNDER_21_INTERNATIONAL)) return stats_scope_non_competitive;
    // The sides are judged separately, so one match can be non competitive for one team and count
    // for the other.
    if ((side == 0 ? match.home_side : match.away_side) == 0) return stats_scope_non_competitive;
    switch (service<STATS_SEASON_CALLS>().get_comp_region(comp)) {
    case 4: return stats_scope_international;
    case 2: return stats_scope_continental;
    // Region 1 covers both leagues and cups, and the kind of competition separates them.
    case 1: return service<COMP_KIND_CALLS>().is_club_league(comp) ? stats_scope_league : stats_scope_cup;
    // An unexpected region is logged and reported, but the match still counts, as a league match.
    default:
        debug_text("player_stats: no region for competition %d", comp);
        REPORT_ERROR();
        return stats_scope_league;
    }
}

// Books a finished match for both teams: each player who took part gets his figures in the match's
// scope and, for competitive club matches, in the senior total as well. His form and the running
// averages move along with them.
int PLAYER_STATS::add_match_stats(const PLAYED_MATCH& match)
{
    // Drawn once for the match, so both sides land in the same scope.
    const int draw = match.fixture_comp == -2 ? random_number(9) : 1;
    const bool club_league = match.fixture_comp >= 0 && service<COMP_KIND_CALLS>().is_club_league(match.fixture_comp);
    const std::int32_t real_persons = db().staff.count;
    for (int side = 0; side < 2; ++side) {
        const int scope = match_scope(match, side, draw);
        const int own = match.goals[side];
        const int other = match.goals[1 - side];
        for (int l = 0; l < played_match_lines; ++l) {
            const PLAYED_MATCH_LINE& line = match.lines[side][l];
            // Starters always count; a substitute counts only if he came on.
            if (l >= played_match_starters && line.minute_on == played_minute_none) continue;
            // Lines without a person, and persons beyond the counted staff, leave no trace in the
            // statistics.
            if (line.person < 0 || line.person >= real_persons) continue;
            const STAFF* staff = db().staff.get(line.person);
            const PLAYER* player = player_of(staff);
            PLAYER_STATS_ENTRY* entry = player ? get_entry(player->id) : nullptr;
            if (!entry) continue;
            // Quick and full matches keep separate averages. This happens before the scope is
            // looked at, so friendlies count here too.
            double* average = averages_[match.quick ? 1 : 0];
            average[0] += line.rating;
            average[1] += 1.0;
            const int minutes = played_minutes(match, l, line);
            const bool mom = match.man_of_the_match == side * played_match_lines + l;
            // The same figures are booked twice, first in the match's own scope and then in the
            // senior one, which sums up a player's competitive club matches.
            for (const int target : {scope, stats_scope_senior}) {
                // Non competitive and international matches stay out of the senior record.
                if (target == stats_scope_senior && (scope == stats_scope_non_competitive || scope == stats_scope_international)) break;
                // Fetched anew for each target, because creating the second record can move the
                // first.
                PLAYER_SEASON_STATS* s = create_stats(player, target);
                if (!s) break;
                s->appearances = wrapped(s->appearances, 1);
                if (l >= played_match_starters) s->substitute_appearances = wrapped(s->substitute_appearances, 1);
                s->goals = wrapped(s->goals, line.goals);
                s->conceded = wrapped(s->conceded, line.conceded);
                s->penalties_taken = wrapped(s->penalties_taken, line.penalties_taken);
                s->penalties_scored = wrapped(s->penalties_scored, line.penalties_scored);
                s->assists = wrapped(s->assists, line.assists);
                s->yellow_cards = wrapped(s->yellow_cards, line.yellow_cards);
                s->red_cards = wrapped(s->red_cards, line.red_cards);
                s->team_goals = wrapped(s->team_goals, own);
                s->team_conceded = wrapped(s->team_conceded, other);
                if (own > other) s->won = wrapped(s->won, 1);
                if (own < other) s->lost = wrapped(s->lost, 1);
                if (mom) s->man_of_the_match = wrapped(s->man_of_the_match, 1);
                s->rating_sum = wrapped(s->rating_sum, line.rating);
                if (s->rating_sum == -1) note_free_mark(s);  // a sum wrapped round to the free mark reads as free
                s->passes = wrapped(s->passes, line.passes);
                s->passes_completed = wrapped(s->passes_completed, line.passes_completed);
                s->tackles = wrapped(s->tackles, line.tackles);
                s->dribbles = wrapped(s->dribbles, line.dribbles);
                s->shots = wrapped(s->shots, line.shots);
                s->shots_on_target = wrapped(s->shots_on_target, line.shots_on_target);
                s->minutes = wrapped(s->minutes, minutes);
                if (target == stats_scope_senior) break;
            }
            entry = get_entry(player->id);
            // The club totals take league matches only. `club_league` also lets in a match in a
            // league competition that match_scope put elsewhere.
            if (scope == stats_scope_league || club_league) {
                entry->club_appearances = wrapped(entry->club_appearances, 1);
                entry->club_goals = wrapped(entry->club_goals, line.goals);
            }
            // Form takes every match played, friendlies and internationals included.
            shift_form(*entry, line.rating);
        }
    }
    return 1;
}

// Gives one figure as a number. Columns 1 to 17 are the displayed ones, 18 and 20 are steadied
// averages for comparing players with few matches, and scopes 100 to 102 blend the ratings of
// several scopes.
double PLAYER_STATS::get_stat(const PLAYER* player, int scope, int column, float fallback) const
{
    if (!player) {
        REPORT_ERROR();
        return 0.0;
    }
    const PLAYER_STATS_ENTRY* entry = get_entry(player->id);
    if (!entry) return 0.0;
    auto record = [&](int s) -> const PLAYER_SEASON_STATS* {
        if (s < 1 || s > stats_scope_count) return nullptr;
        const std::int32_t index = entry->scopes[s - 1];
        return index >= 0 && index < record_count() ? &records_[static_cast<std::size_t>(index)] : nullptr;
    };
    if (column == 19 || scope > stats_scope_count) {
        const PLAYER_SEASON_STATS* league = record(2);
        const PLAYER_SEASON_STATS* cup = record(3);
        // League and cup appearances are added and cut to 8 bits, so the count stays within 0 to
        // 255.
        const int n = static_cast<std::uint8_t>((league ? league->appearances : 0) + (cup ? cup->appearances : 0));
        const double s = (league ? league->rating_sum : 0) + (cup ? cup->rating_sum : 0);
        // Below 20 matches the missing ones count as ratings of 5: 10 matches with a sum of 70
        // give (50 + 70) / 20 = 6.0 and not 7.0.
        const double lc = n >= 20 ? s / n : (5.0 * (20 - n) + s) * 0.05;
        const PLAYER_SEASON_STATS* continental = record(4);
        const int cn = continental ? continental->appearances : 0;
        const double cs = continental ? continental->rating_sum : 0;
        // The same idea over 8 matches with a filler of 3, so a player without continental matches
        // gets 3.
        const double cont = cn >= 8 ? cs / cn : (3.0 * (8 - cn) + cs) * 0.125;
        const PLAYER_SEASON_STATS* international = record(5);
        const int in = international ? international->appearances : 0;
        const double is = international ? international->rating_sum : 0;
        // Here 5 matches are enough and the filler is 1, so no international match gives 1.
        const double inter = in >= 5 ? is / in : (is + (5 - in)) * 0.2;
        // The scope picks the weights, which add up to 10 each time; from 100 to 102 they shift
        // from domestic towards international matches. A player without a match gets (6 * 5 + 2.5
        // * 3 + 1.5 * 1) / 10 = 3.9 under scope 100.
        switch (scope) {
        case 100: return (6 * lc + 2.5 * cont + 1.5 * inter) / 10;
        case 101: return (2 * lc + 5 * cont + 3 * inter) / 10;
        case 102: return (lc + 4 * cont + 5 * inter) / 10;
        default: return 0.0;
        }
    }
    if (column < 1 || column > 22) {
        REPORT_ERROR();
        return 0.0;
    }
    const PLAYER_SEASON_STATS* s = record(scope);
    // Only the two steadied averages use the caller's fallback when there is no record; the other
    // columns give 0.
    if (!s) return column == 18 || column == 20 ? fallback : 0.0;
    const int n = s->appearances;
    switch (column) {
    case 1: return n;
    case 2: return s->goals;
    case 3: return s->conceded;
    case 4: return s->penalties_taken;
    case 5: return s->assists;
    case 6: return s->team_goals;
    case 7: return s->team_conceded;
    case 8: return s->won;
    case 9: return s->lost;
    case 10: return s->yellow_cards;
    case 11: return s->red_cards;
    case 12: return s->man_of_the_match;
    case 13: return s->passes > 0 ? s->passes_completed * 100.0 / s->passes : 0.0;
    case 14: return n ? static_cast<double>(s->tackles) / n : 0.0;
    case 15: return n ? static_cast<double>(s->dribbles) / n : 0.0;
    case 16: return s->shots > 0 ? s->shots_on_target * 100.0 / s->shots : 0.0;
    case 17: return n ? static_cast<double>(s->rating_sum) / n : 0.0;
    // Missing matches up to 20 count at the fallback: 5 matches with a sum of 35 and a fallback of
    // 6.5 give (15 * 6.5 + 35) / 20 = 6.625.
    case 18: return n >= 20 ? static_cast<double>(s->rating_sum) / n : ((20 - n) * static_cast<double>(fallback) + s->rating_sum) * 0.05;
    case 20:
        if (n == 0) return 1.5;
        // 2 * won + n - lost is three points for a win and one for a draw. 10 matches with 6 won
        // and 2 lost make 20 points; the 10 missing ones add 1.5 each, so the result is 35 / 20 =
        // 1.75.
        if (n < 20) return (2 * s->won + n - s->lost + (20 - n) * 1.5) * 0.05;
        return static_cast<double>(2 * s->won + n - s->lost) / n;
    case 21: return n ? static_cast<double>(s->shots) / n : 0.0;
    case 22: return s->minutes;
    default: return 0.0;
    }
}

int PLAYER_STATS::format_stat(const PLAYER* player, int scope, int column, char* text, int length, bool breakdown, bool games,
                              bool empty) const
{
    if (!player || short_buffer(text, length)) return 0;
    // The dash is written first, so every later return leaves something to show. Without an entry
    // the result is 1, without a record it is 0, and the text is the dash both times.
    std::snprintf(text, static_cast<std::size_t>(length), "%s", column == 17 ? "----" : "-");
    const PLAYER_STATS_ENTRY* entry = get_entry(player->id);
    if (!entry) return 1;
    if (scope < 1 || scope > stats_scope_count) {
        REPORT_ERROR();
        return 0;
    }
    const std::int32_t index = entry->scopes[scope - 1];
    if (index < 0 || index >= record_count()) return 0;
    return format_season_stat(records_[static_cast<std::size_t>(index)], column, text, length, breakdown, games, empty);
}

namespace {

// A counter of a season record is read unsigned at its width; totals are 32-bit already.
long as_count(std::int16_t value) { return static_cast<std::uint16_t>(value); }
// The overloads let format_cell read both row types with the same code; the field's type chooses
// between them.
long as_count(std::int32_t value) { return value; }

// The cell of one record or totals row, shared by both formatters.
template <class ROW>
int format_cell(const ROW& r, int column, char* text, int length, bool breakdown, bool games, bool empty, bool totals)
{
    // A cell with nothing to show returns 1 and leaves `text` as it was, so the caller has to put
    // its placeholder there first. `totals` marks a row summed over several records and brings
    // stricter minimums for the ratio columns.
    const std::size_t size = static_cast<std::size_t>(length);
    const long n = r.appearances;
    // A row without appearances shows its counts only when the caller asks for empty rows.
    const bool shown = n > 0 || empty;
    auto count = [&](long value) {
        if (!shown) return 1;
        // With `games` the appearances follow the value, as in "3 / 12".
        if (games) std::snprintf(text, size, "%ld / %ld", value, n);
        else std::snprintf(text, size, "%ld", value);
        return 1;
    };
    switch (column) {
    case 1:
        if (!shown) return 1;
        // With a breakdown the starts come first and the substitute appearances in brackets: 20
        // appearances, 5 of them from the bench, print as "15 (5)".
        if (breakdown && r.substitute_appearances > 0)
            std::snprintf(text, size, "%ld (%ld)", n - static_cast<long>(r.substitute_appearances), static_cast<long>(r.substitute_appearances));
        else std::snprintf(text, size, "%ld", n);
        return 1;
    case 2: return count(r.goals);
    case 3: return count(r.conceded);
    case 5: return count(r.assists);
    case 6: return count(r.team_goals);
    case 7: return count(r.team_conceded);
    case 8: return count(r.won);
    case 9: return count(r.lost);
    case 10: return count(r.yellow_cards);
    case 11: return count(r.red_cards);
    case 12: return count(r.man_of_the_match);
    // With a breakdown penalties read as taken and then scored in brackets. Without one a season
    // row shows the penalties taken and a totals row those scored.
    case 4: {
        const long taken = r.penalties_taken;
        const long scored = r.penalties_scored;
        if (breakdown && taken > 0) {
            if (games) std::snprintf(text, size, "%ld (%ld) / %ld", taken, scored, n);
            else std::snprintf(text, size, "%ld (%ld)", taken, scored);
            return 1;
        }
        return count(totals ? scored : taken);
    }
    case 13: {
        const long passes = as_count(r.passes);
        // Totals need at least 20 passes before a percentage is shown; a single record needs only
        // one. Either way the division below never meets a zero.
        if (totals ? passes < 20 : passes <= 0) return 1;
        // Whole-number division rounds down: 45 of 70 prints as 64%.
        const long percent = as_count(r.passes_completed) * 100 / passes;
        if (games) std::snprintf(text, size, "%ld%% / %ld", percent, n);
        else std::snprintf(text, size, "%ld%%", percent);
        return 1;
    }
    case 16: {
        const long shots = as_count(r.shots);
        const long minutes = r.minutes;
        // Totals show shot accuracy from 25 shots, from 5 shots if one came at least every 45
        // minutes, or from 11 shots in more than 540 minutes. 6 shots in 270 minutes are shown, 6
        // in 360 are not. The shot count is tested before the division by it.
        if (totals ? !(shots > 24 || (shots > 4 && minutes / shots <= 45) || (minutes > 540 && shots > 10)) : shots <= 0) return 1;
        const long percent = as_count(r.shots_on_target) * 100 / shots;
        if (games) std::snprintf(text, size, "%ld%% / %ld", percent, n);
        else std::snprintf(text, size, "%ld%%", percent);
        return 1;
    }
    case 14:
    case 15: {
        const double value = static_cast<double>(as_count(column == 14 ? r.tackles : r.dribbles));
        double per = 0.0;
        if (totals) {
            // Totals are given per 90 minutes and need 150 minutes played: 30 tackles in 900
            // minutes print as 3.0. A season row divides by appearances instead.
            if (r.minutes < 150) return 1;
            per = value * 90.0 / r.minutes;
        } else {
            if (n <= 0) return 1;
            per = value / static_cast<double>(n);
        }
        if (games) std::snprintf(text, size, "%3.1f / %ld", per, n);
        else std::snprintf(text, size, "%3.1f", per);
        return 1;
    }
    case 17: {
        // The rating writes its own placeholder, unlike the other columns, and does not look at
        // `empty`.
        if (n <= 0) {
            std::snprintf(text, size, "----");
            return 1;
        }
        const double average = static_cast<double>(r.rating_sum) / static_cast<double>(n);
        if (games) std::snprintf(text, size, "%4.2f / %ld", average, n);
        else std::snprintf(text, size, "%4.2f", average);
        return 1;
    }
    // Columns above 17 are values for get_stat only and have no printed form.
    default: REPORT_ERROR(); return 0;
    }
}

}  // namespace

int PLAYER_STATS::format_season_stat(const PLAYER_SEASON_STATS& stats, int column, char* text, int length, bool breakdown, bool games,
                                     bool empty)
{
    // Only the length is checked here. A return of 1 does not mean that something was written, so
    // `text` should already hold what an empty cell is to show.
    if (short_buffer(text, length)) return 0;
    return format_cell(stats, column, text, length, breakdown, games, empty, false);
}

int PLAYER_STATS::format_totals_stat(const PLAYER_STATS_TOTALS& totals, int column, char* text, int length, bool breakdown, bool games,
                                     bool empty)
{
    if (short_buffer(text, length)) return 0;
    return format_cell(totals, column, text, length, breakdown, games, empty, true);
}

int PLAYER_STATS::get_scope_name(int scope, char* text, int length)
{
    if (short_buffer(text, length)) return 0;
    if (scope < 1 || scope > stats_scope_count) {
        REPORT_ERROR();
        return 0;
    }
    format_message(text, static_cast<std::size_t>(length), scope_names[scope - 1], "");
    return 1;
}

int PLAYER_STATS::get_column_name(int column, char* text, int length)
{
    if (short_buffer(text, length)) return 0;
    if (column < 1 || column > 17) {
        REPORT_ERROR();
        return 0;
    }
    format_message(text, static_cast<std::size_t>(length), column_names[column - 1], "");
    return 1;
}

// Works in quarters of a rating, so that an empty slot can count as 27, that is 6.75. Five ratings
// of 7 give 140 / 4 = 35; a player with no matches gets 135 / 4, rounded down to 33.
std::int8_t PLAYER_STATS::get_form(const PLAYER* player) const
{
    if (!player) {
        REPORT_ERROR();
        return 0;
    }
    const PLAYER_STATS_ENTRY* entry = get_entry(player->id);
    int sum = 0;
    for (int i = 0; i < 5; ++i) {
        const int rating = entry ? nibble(*entry, i) : 0;
        sum += rating ? 4 * rating : 27;
    }
    return static_cast<std::int8_t>(sum / 4);
}

int PLAYER_STATS::get_form_text(const PLAYER* player, char* text, int length) const
{
    if (!player || short_buffer(text, length)) return 0;
    // Exactly large enough for five two-digit ratings with a dash after each, 15 characters, and
    // the terminator.
    char out[16] = "";
    int used = 0;
    if (const PLAYER_STATS_ENTRY* entry = get_entry(player->id))
        for (int i = 0; i < 5; ++i)
            if (const int rating = nibble(*entry, i)) used += std::snprintf(out + used, sizeof out - static_cast<std::size_t>(used), "%d-", rating);
    // Empty slots are left out, so 7, 8, none, 6, 9 reads "7-8-6-9". The dash after the last
    // rating is overwritten, and with no ratings at all a single dash remains.
    if (used == 0) std::snprintf(out, sizeof out, "-");
    else out[used - 1] = '\0';
    std::snprintf(text, static_cast<std::size_t>(length), "%s", out);
    return 1;
}

double PLAYER_STATS::get_last_rating(const PLAYER* player) const
{
    if (!player) {
        REPORT_ERROR();
        return 6.5;
    }
    const PLAYER_STATS_ENTRY* entry = get_entry(player->id);
    // Slot 4 is the newest rating; an empty slot falls back to 6.5.
    const int rating = entry ? nibble(*entry, 4) : 0;
    return rating ? rating : 6.5;
}

// `which` is 1 for appearances and 2 for goals, as add_match_stats collects them for league
// matches.
int PLAYER_STATS::get_club_total(const PLAYER* player, int which) const
{
    if (!player || (which != 1 && which != 2)) {
        REPORT_ERROR();
        return 0;
    }
    const PLAYER_STATS_ENTRY* entry = get_entry(player->id);
    if (!entry) return 0;
    return which == 1 ? entry->club_appearances : entry->club_goals;
}

// After a reset the count starts at 100, so the fixed 6.8 is only for a manager that has not been
// reset yet.
double PLAYER_STATS::get_average_rating(int quick) const
{
    const double* average = averages_[quick ? 1 : 0];
    return average[1] > 0 ? average[0] / average[1] : 6.8;
}

// Empties a player's season: his records go back to the free ones and his entry starts anew. The
// person must be a player; anyone else is a fatal error.
void PLAYER_STATS::reset_player_stats(const STAFF* person)
{
    const PLAYER* player = player_of(person);
    if (!player) {
        FATAL_ERROR();
        return;
    }
    PLAYER_STATS_ENTRY* entry = get_entry(player->id);
    if (!entry) return;
    for (int scope = 0; scope < stats_scope_count; ++scope) {
        const std::int32_t index = entry->scopes[scope];
        if (index >= 0 && index < record_count()) {
            records_[static_cast<std::size_t>(index)] = PLAYER_SEASON_STATS{};
            // Set after the record is cleared, as clearing would wipe the mark. Mark, free count
            // and search start have to change together, or create_stats would miss the record.
            records_[static_cast<std::size_t>(index)].rating_sum = -1;
            ++free_records_;
            note_free_mark(&records_[static_cast<std::size_t>(index)]);
        }
        entry->scopes[scope] = -1;
    }
    entry->club_appearances = 0;
    entry->club_goals = 0;
    std::memset(entry->form, 0, sizeof entry->form);
    // Only the links to his history are cut; nothing is removed from the history file here.
    entry->history_first = -1;
    entry->history_last = -1;
}

// Languages.

int PLAYER_STATS::get_native_language_weight(const STAFF* person, int language)
{
    if (!person) return 0;
    // The first nation is tried before the second and the first hit is returned, so a language
    // known through both counts at the stronger weight.
    const std::int32_t nations[2] = {person->nation, person->second_nation};
    for (int which = 0; which < 2; ++which) {
        const NATION* nation = db().nations.get(nations[which]);
        if (!nation) continue;
        const std::int32_t id = nation->id;
        // A language from the first nation weighs 500, one from the second 300.
        const int strong = which == 0 ? 500 : 300;
        if (id == SWEDEN && (language == 22 || language == 32)) return strong;
        if (id == NORWAY && (language == 30 || language == 32)) return strong;
        if (id == DENMARK && (language == 22 || language == 30)) return strong;
        // Belgium gives language 7 double weight through the first nation, enough for level 10 at
        // any adaptability from 0 to 20.
        if (id == BELGIUM && language == 7) return which == 0 ? 1000 : 500;
        // First languages are not weighed here; get_language_level gives 10 for them without the
        // table. The test for a positive number keeps language 0 from matching a nation whose
        // second language is 0.
        if (nation->second_language == language && language > 0) return strong;
    }
    return 0;
}

// Person first, then language. get_learned_level and forget_learned_languages both search by this
// order, so the comparisons must be changed together.
void PLAYER_STATS::sort_languages()
{
    std::sort(languages_.begin(), languages_.end(), [](const LEARNED_LANGUAGE& a, const LEARNED_LANGUAGE& b) {
        return a.person != b.person ? a.person < b.person : a.language < b.language;
    });
}

// Appends without looking for an entry that is already there; raise_learned_language is the call
// that avoids doubles. With `sort` false the caller must sort before the next lookup.
void PLAYER_STATS::add_learned_language(std::int32_t person, int language, int level, bool sort)
{
    language_slack_.clear();
    if (static_cast<std::int32_t>(languages_.size()) >= language_capacity_) language_capacity_ += 100;
    // Levels are held within 0 to 10 here, whatever the caller passes.
    languages_.push_back(LEARNED_LANGUAGE{person, static_cast<std::int8_t>(language), static_cast<std::int8_t>(std::clamp(level, 0, 10))});
    if (sort) sort_languages();
}

void PLAYER_STATS::remove_learned_language(std::int32_t person, int language)
{
    language_slack_.clear();
    // Takes out repeated entries as well and leaves the rest in order, so no sort is needed.
    std::erase_if(languages_, [&](const LEARNED_LANGUAGE& e) { return e.person == person && e.language == language; });
}

void PLAYER_STATS::forget_learned_languages(std::int32_t person)
{
    // The table is in (person, language) order: his entries are one run, each language's entries one run in it,
    // and the run's first entry gives the level the lookups see.
    const auto first = std::lower_bound(languages_.begin(), languages_.end(), person,
                                        [](const LEARNED_LANGUAGE& e, std::int32_t p) { return e.person < p; });
    const auto last = std::find_if(first, languages_.end(), [person](const LEARNED_LANGUAGE& e) { return e.person != person; });
    // `kept` is the place where the next surviving run goes. It falls behind `run` as soon as one
    // has been dropped.
    auto kept = first;
    bool forgot = false;
    for (auto run = first; run != last;) {
        const int language = run->language;
        const int level = run->level;
        auto run_end = run;
        while (run_end != last && run_end->language == language) ++run_end;
        // A run goes when its language is within 1 to 64 and its level is above 0; others stay.
        // With languages 5, 9 and 12 at levels 3, 0 and 2, the entry for 9 moves to the front and
        // the other two go.
        if (language >= 1 && language <= 64 && level > 0)
            forgot = true;
        else if (kept != run)
            kept = std::move(run, run_end, kept);
        else
            kept = run_end;
        run = run_end;
    }
    // When nothing was dropped the table has not changed, so language_slack_ is kept too.
    if (!forgot) return;
    language_slack_.clear();
    languages_.erase(kept, last);
}

void PLAYER_STATS::raise_learned_language(std::int32_t person, int language, int amount, bool sort)
{
    // A plain search through the whole table, so it works even while the table is unsorted. Only
    // the first fitting entry changes.
    for (LEARNED_LANGUAGE& entry : languages_)
        if (entry.person == person && entry.language == language) {
            // A negative amount lowers the level, and the entry stays in the table even at 0.
            entry.level = static_cast<std::int8_t>(std::clamp(entry.level + amount, 0, 10));
            return;
        }
    add_learned_language(person, language, amount, sort);
}

// Searches by halves, so the table must be sorted. A language without an entry reads as level 0,
// the same as an entry at 0.
int PLAYER_STATS::get_learned_level(std::int32_t person, int language) const
{
    const LEARNED_LANGUAGE key{person, static_cast<std::int8_t>(language), 0};
    const auto found = std::lower_bound(languages_.begin(), languages_.end(), key, [](const LEARNED_LANGUAGE& a, const LEARNED_LANGUAGE& b) {
        return a.person != b.person ? a.person < b.person : a.language < b.language;
    });
    return found != languages_.end() && found->person == person && found->language == language ? found->level : 0;
}

// Tries the sources in order and takes the first that answers: the contract, a first language
// shared with the club's country, the person's own first languages, and last the learned table.
int PLAYER_STATS::get_language_level(const STAFF* person, const CLUB* club, int language, bool contract) const
{
    if (!person) {
        REPORT_ERROR();
        return 0;
    }
    const NATION* own = db().nations.get(person->nation);
    const NATION* second = db().nations.get(person->second_nation);
    // Persons beyond the counted staff are judged by their first nation alone: 10 or nothing.
    if (person->id >= db().staff.count) return own && own->first_language == language ? 10 : 0;
    const NATION* club_nation = club ? db().nations.get(club->nation) : nullptr;
    if (contract && club) {
        const CLUB* own_club = db().clubs.get(person->club);
        const STAFF_CONTRACT* held = service<CONTRACT_MANAGER_SERVICES>().get_contract_with_club(*person, *club);
        // The low four bits hold the level. It is used only when he has a contract with this club
        // and his present club lies in the same nation.
        if (held && own_club && own_club->nation == club->nation) return held->status_language & 0x0F;
    }
    if (club_nation && club_nation->first_language > 0) {
        // A person who shares the first language of the club's country gets 10 whatever language
        // was asked for.
        if ((own && own->first_language == club_nation->first_language) || (second && second->first_language == club_nation->first_language))
            return 10;
    }
    if ((own && own->first_language == language) || (second && second->first_language == language)) return 10;
    return get_learned_level(person->id, language);
}

double PLAYER_STATS::get_stat(const PLAYER& player, int scope, int column, double fallback) const
{
    return get_stat(&player, scope, column, static_cast<float>(fallback));
}

SEASON_RATING_FIGURES PLAYER_STATS::get_season_rating_figures(const PLAYER& player, int scopes) const
{
    SEASON_RATING_FIGURES figures;
    const PLAYER_STATS_ENTRY* entry = get_entry(player.id);
    // 2 tells the caller that the player has an entry, 1 that he has none and the figures are
    // untouched.
    figures.kind = entry ? 2 : 1;
    if (!entry) return figures;
    for (const int scope : {1, stat_scope_senior_club}) {
        // `scopes` has one bit for each scope number, so scope 1 is asked for with the value 2.
        if (!(scopes & (1 << scope))) continue;
        const std::int32_t index = entry->scopes[scope - 1];
        if (index < 0 || index >= record_count()) continue;
        const PLAYER_SEASON_STATS* record = &records_[static_cast<std::size_t>(index)];
        SEASON_RATING_FIGURES::SCOPE& kept = scope == 1 ? figures.league : figures.senior;
        // Separates a record with zero appearances from no record at all.
        kept.kept = true;
        kept.appearances = record->appearances;
        kept.won = record->won;
        kept.lost = record->lost;
        kept.rating_sum = record->rating_sum;
    }
    return figures;
}

double PLAYER_STATS::get_form(const PLAYER& player) const { return get_form(&player); }

// Leaves the contract out, so the answer comes from nations and learned languages only.
int PLAYER_STATS::get_language_level(const STAFF& person, const CLUB& club, int language) const
{
    return get_language_level(&person, &club, language, false);
}

// Looks only in the learned table: someone's own first language gives 0 here unless it has an
// entry, where get_language_level would give 10.
int PLAYER_STATS::get_learned_language_level(const STAFF& person, int language) const { return get_learned_level(person.id, language); }
