/*
 * Keeps two sets of club records, one for the season in progress and one that outlives it, and
 * turns broken records into news. Each club id picks an index block, whose positions point into
 * two shared vectors of sets that are filled on demand, with -1 meaning no set yet. At a season's
 * end the season's figures are weighed against the longer-lived set, broken records are queued as
 * news, and the season set is archived to a file-backed list and emptied for reuse. Queued news
 * goes out in a separate call, which reads the records as they stand then. Saving and loading
 * carry the vectors, the blocks and the queue as one member of the saved game.
 */
#include "code/award/records/club_records.h"

#include <algorithm>
#include <cstring>

#include "base/file_llist.h"
#include "base/os.h"
#include "base/report.h"
#include "base/state_stream.h"
#include "base/zip_file.h"
#include "code/award/records/staff_records.h"
#include "code/comp/key_nation.h"
#include "code/database/national_sides.h"
#include "code/database/preferences.h"
#include "code/database/records/database_tables.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"

namespace {

// Holds an address without owning it: set_club_records stores it and the destructor of the same
// object withdraws it.
CLUB_RECORDS* running_records = nullptr;

// Counters start at zero, but zero is a valid position in a vector, so the four links need -1 to
// say that nothing is there.
CLUB_RECORD_INDEX fresh_index()
{
    CLUB_RECORD_INDEX block;
    std::memset(static_cast<void*>(&block), 0, sizeof block);
    block.modern_day = block.this_season = -1;
    block.first_history = block.last_history = -1;
    return block;
}

// A player's season in senior club matches: appearances, goals, assists and the mean match rating.
struct SENIOR_SEASON {
    int appearances = 0, goals = 0, assists = 0;
    double rating = 0.0;
};

// False means no statistics service, no player data or no senior appearance. In the first two
// cases out is untouched; in the last its goals, assists and rating keep their defaults, so
// callers should read out only after true.
bool senior_season(const STAFF& person, SENIOR_SEASON& out)
{
    const PLAYER_STATS_SERVICES* stats = find_service<PLAYER_STATS_SERVICES>();
    const PLAYER* player = database_tables().players.get(person.player);
    if (!stats || !player) return false;
    out.appearances = static_cast<std::int8_t>(stats->get_stat(*player, stat_scope_senior_club, 1, 6.5));
    if (out.appearances <= 0) return false;
    out.goals = static_cast<int>(stats->get_stat(*player, stat_scope_senior_club, 2, 6.5));
    out.assists = static_cast<int>(stats->get_stat(*player, stat_scope_senior_club, 5, 6.5));
    out.rating = stats->get_stat(*player, stat_scope_senior_club, 17, 6.5);
    return true;
}

// The persons of the club's 50 squad slots with player data, in slot order.
template <class VISIT>
void each_squad_player(const CLUB& club, VISIT visit)
{
    DATABASE_TABLES& t = database_tables();
    for (int slot = 0; slot < 50; ++slot) {
        const STAFF* person = t.staff.get(club.squad[slot]);
        if (!person || person->id < 0 || person->id >= t.staff.count || person->player < 0) continue;
        // Visitors go on to read player statistics, so a staff member whose player link leads
        // nowhere is dropped here.
        if (!t.players.get(person->player)) continue;
        visit(*person);
    }
}

}  // namespace

CLUB_RECORDS* get_club_records() { return running_records; }
// The caller keeps ownership and must keep the object alive while it is registered; passing null
// unregisters it.
void set_club_records(CLUB_RECORDS* records) { running_records = records; }

// Empties a set by giving one field of each record a marker of -1. club_record_empty tests these
// same fields, so a new record kind needs a marker here and a matching case there.
int clear_club_record_set(CLUB_RECORD_SET* set)
{
    if (!set) {
        REPORT_ERROR();
        return 0;
    }
    // The wipe has to come first, since it would otherwise erase the -1 markers. Zero alone could
    // not mean empty, because zero goals or a competition id of 0 can be real values.
    std::memset(static_cast<void*>(set), 0, sizeof *set);
    set->highest_position.comp_id = set->lowest_position.comp_id = -1;
    set->highest_attendance.value = set->highest_receipts.value = set->lowest_attendance.value = -1;
    set->average_attendance.value = -1;
    set->biggest_win.comp_id = set->biggest_league_win.comp_id = set->biggest_defeat.comp_id = -1;
    set->highest_scoring.comp_id = set->highest_scoring_league.comp_id = -1;
    for (RUN_RECORD& run : set->runs) run.length = -1;
    set->top_scorer.count = set->top_league_scorer.count = set->match_goals.count = -1;
    set->assists.count = set->man_of_match.count = -1;
    // -1 is exactly representable as a float, which is why the equality tests on the rating
    // elsewhere are reliable.
    set->rating.rating = -1.0f;
    set->discipline.yellow = -1;
    set->league_apps.count = set->league_goals.count = -1;
    set->youngest.match.comp_id = set->oldest.match.comp_id = -1;
    set->caps.count = -1;
    set->fee_paid.fee = set->fee_received.fee = -1;
    set->spending.value = set->income.value = -1;
    set->fans_player.person.staff_id = -1;
    return 1;
}

// Maps a record kind to the marker field that clear_club_record_set fills in. Unknown kinds count
// as empty, so a caller finds nothing to show for them.
bool club_record_empty(const CLUB_RECORD_SET& s, int kind)
{
    switch (kind) {
    case 1: return s.highest_position.comp_id == -1;
    case 2: return s.lowest_position.comp_id == -1;
    case 3: return s.highest_attendance.value == -1;
    case 4: return s.highest_receipts.value == -1;
    case 5: return s.lowest_attendance.value == -1;
    case 6: return s.average_attendance.value == -1;
    case 7: return s.biggest_win.comp_id == -1;
    case 8: return s.biggest_league_win.comp_id == -1;
    case 9: return s.biggest_defeat.comp_id == -1;
    case 10: return s.highest_scoring.comp_id == -1;
    case 11: return s.highest_scoring_league.comp_id == -1;
    // Four consecutive kinds share the run array: kind 12 reads runs[0] and kind 14 reads runs[2].
    case 12: case 13: case 14: case 15: return s.runs[kind - 12].length == -1;
    case 16: return s.top_scorer.count == -1;
    case 17: return s.top_league_scorer.count == -1;
    case 18: return s.match_goals.count == -1;
    case 19: return s.assists.count == -1;
    case 20: return s.rating.rating == -1.0f;
    case 21: return s.man_of_match.count == -1;
    case 22: return s.discipline.yellow == -1;
    case 23: return s.league_apps.count == -1;
    case 24: return s.league_goals.count == -1;
    case 25: return s.youngest.match.comp_id == -1;
    case 26: return s.oldest.match.comp_id == -1;
    case 27: return s.caps.count == -1;
    case 28: return s.fee_paid.fee == -1;
    case 29: return s.fee_received.fee == -1;
    case 30: return s.spending.value == -1;
    case 31: return s.income.value == -1;
    case 32: return s.fans_player.person.staff_id == -1;
    default: return true;
    }
}

CLUB_RECORDS::CLUB_RECORDS()
    : history_(std::make_unique<FILE_LLIST>(get_data_path("ZEV_TEMP", club_rec::history_file),
                                            static_cast<std::int32_t>(sizeof(CLUB_RECORD_HISTORY_ENTRY))))
{
    // The index must be sized before seeding. With no blocks get_index would return null for each
    // side and no caps record would be stored.
    start_fresh();
    seed_most_capped();
}

// Only the registered object clears the shared pointer, so destroying a second instance leaves the
// running one in place.
CLUB_RECORDS::~CLUB_RECORDS()
{
    if (running_records == this) running_records = nullptr;
}

// The capacity members are counters of the class's own, separate from the vectors' real capacity,
// and must be reset along with the contents. The index gets one block per club, at the position of
// the club's id.
void CLUB_RECORDS::start_fresh()
{
    modern_.clear();
    season_.clear();
    queue_.clear();
    modern_capacity_ = season_capacity_ = queue_capacity_ = 0;
    index_.assign(static_cast<std::size_t>(std::max(0, database_tables().clubs.count)), fresh_index());
}

// Walks the staff table once and leaves each national side with its highest cap count. With 40, 75
// and 60 caps in table order, the 75 replaces the 40 and the 60 is passed over. No news is queued
// for these starting values.
void CLUB_RECORDS::seed_most_capped()
{
    DATABASE_TABLES& t = database_tables();
    for (const STAFF& person : t.staff) {
        if (person.international_caps == 0 || person.nation < 0) continue;
        const CLUB* side = get_national_team(t.nations.get(person.nation));
        CLUB_RECORD_SET* set = side ? get_modern_day_records(side, 1) : nullptr;
        if (!set) continue;
        const PLAYER_TOTAL_RECORD held = set->caps;
        // On equal caps the person met first in the staff table keeps the record.
        if (held.count != -1 && held.count >= person.international_caps) continue;
        PLAYER_TOTAL_RECORD caps{};
        caps.count = person.international_caps;
        create_staff_name_record(person, caps.person);
        set->caps = caps;
    }
}

// Null covers a missing club, a negative id and an id beyond the index, so callers can pass a club
// unchecked but must test the result.
CLUB_RECORD_INDEX* CLUB_RECORDS::get_index(const CLUB* club)
{
    if (!club || club->id < 0 || static_cast<std::size_t>(club->id) >= index_.size()) return nullptr;
    return &index_[static_cast<std::size_t>(club->id)];
}

// Dropping const is harmless here because the other overload changes nothing, and the result is
// handed back as const.
const CLUB_RECORD_INDEX* CLUB_RECORDS::get_index(const CLUB* club) const
{
    return const_cast<CLUB_RECORDS*>(this)->get_index(club);
}

// Finds the set at index, or appends an empty one when index is -1 and create is set, writing the
// new position back through index. An append can move the vector's storage, so set pointers taken
// earlier from the same vector must be fetched again afterwards.
CLUB_RECORD_SET* CLUB_RECORDS::get_set(std::vector<CLUB_RECORD_SET>& sets, std::int32_t& capacity, std::int32_t& index,
                                       int create)
{
    if (index >= 0 && static_cast<std::size_t>(index) < sets.size()) return &sets[static_cast<std::size_t>(index)];
    // A position that is neither valid nor -1 yields null even with create set, so a damaged link
    // is not quietly replaced by a new set.
    if (index != -1 || !create) return nullptr;
    // Growth goes in fixed steps by the saved counter. After a load the counter may exceed what
    // the vector has really reserved; emplace_back then grows the storage itself, so an append
    // below the counter can still move sets.
    if (static_cast<std::int32_t>(sets.size()) == capacity) {
        capacity += club_rec::set_growth;
        sets.reserve(static_cast<std::size_t>(capacity));
    }
    // The size before the append is the position the new set will take: with 3 sets present, index
    // becomes 3.
    index = static_cast<std::int32_t>(sets.size());
    sets.emplace_back();
    clear_club_record_set(&sets.back());
    return &sets.back();
}

// With create at 0 this is a pure lookup and gives null for a club that has no set yet.
CLUB_RECORD_SET* CLUB_RECORDS::get_modern_day_records(const CLUB* club, int create)
{
    CLUB_RECORD_INDEX* block = get_index(club);
    if (!block) return nullptr;
    std::int32_t index = block->modern_day;
    CLUB_RECORD_SET* set = get_set(modern_, modern_capacity_, index, create);
    // Links the club to a set that get_set may just have appended. Without this the block would
    // stay at -1 and the next creating call would append another set.
    block->modern_day = index;
    return set;
}

CLUB_RECORD_SET* CLUB_RECORDS::get_season_records(const CLUB* club, int create)
{
    CLUB_RECORD_INDEX* block = get_index(club);
    if (!block) return nullptr;
    std::int32_t index = block->this_season;
    CLUB_RECORD_SET* set = get_set(season_, season_capacity_, index, create);
    block->this_season = index;
    return set;
}

// Some kinds make sense for clubs alone, kind 27 for national sides alone, and kind 32 for a
// club's current season alone. The scope matters just for kind 32; other kinds give the same
// answer in either scope.
bool CLUB_RECORDS::record_applies(int kind, const CLUB* club, int scope)
{
    if (!club) {
        REPORT_ERROR();
        return false;
    }
    const bool national = is_national_team(club) != 0;
    switch (kind) {
    case 1: case 2: case 6: case 8: case 11: case 17: case 23: case 24: case 28: case 29: case 30: case 31:
        return !national;
    case 27: return national;
    case 32: return !national && scope == club_rec::this_season;
    default: return kind >= 1 && kind <= club_rec::kind_count;
    }
}

// Appends without looking for duplicates; queue_once is the entry point that checks first.
int CLUB_RECORDS::queue_record_news(std::int32_t club_id, int kind)
{
    if (static_cast<std::int32_t>(queue_.size()) == queue_capacity_) {
        queue_capacity_ += club_rec::queue_growth;
        queue_.reserve(static_cast<std::size_t>(queue_capacity_));
    }
    queue_.push_back(RECORD_NEWS_ENTRY{club_id, static_cast<std::int8_t>(kind), 0});
    return 1;
}

bool CLUB_RECORDS::news_queued(std::int32_t club_id, int kind) const
{
    return std::any_of(queue_.begin(), queue_.end(),
                       [&](const RECORD_NEWS_ENTRY& e) { return e.club_id == club_id && e.kind == kind; });
}

// Keeps one entry per club and kind. The entry holds no value, so a record broken twice before the
// news goes out gives one item showing the latest figure.
void CLUB_RECORDS::queue_once(std::int32_t club_id, int kind)
{
    if (!news_queued(club_id, kind)) queue_record_news(club_id, kind);
}

// Sends what it can and then empties the queue. Entries that are skipped, for want of a news
// store, a human manager or a record set, are dropped and not retried.
int CLUB_RECORDS::issue_record_news()
{
    NEWS* news = get_news();
    DATABASE_TABLES& t = database_tables();
    for (const RECORD_NEWS_ENTRY entry : queue_) {
        const CLUB* club = t.clubs.get(entry.club_id);
        if (!club || !news) continue;
        const bool national = is_national_team(club) != 0;
        // National sides pass without this test because their items go to the nation's managers
        // instead of a club manager.
        if (!national && !NEWS::club_has_human_manager(club)) continue;
        const CLUB_RECORD_SET* set = get_modern_day_records(club, 0);
        if (!set) continue;
        NEWS_ITEM item(club_rec::news_type, 0);
        if (!add_club_record_to_news(entry.club_id, set, entry.kind, &item)) continue;
        if (national) news->send_to_nation_managers(&item, t.nations.get(club->nation));
        else news->send_to_club_manager(&item, club);
    }
    if (queue_capacity_ >= club_rec::queue_release) {
        // clear() leaves a vector's memory allocated, so a queue that has grown large is swapped
        // with an empty temporary to release it. The counter goes to 0 with it, so the next entry
        // reserves afresh.
        std::vector<RECORD_NEWS_ENTRY>().swap(queue_);
        queue_capacity_ = 0;
    }
    queue_.clear();
    return 1;
}

// Picks the best mean rating among squad players with enough matches and stores it in the season
// set. It depends on the block's match count, so it must run before end_season resets that to
// zero.
int CLUB_RECORDS::update_average_rating(const CLUB* club)
{
    const CLUB_RECORD_INDEX* block = get_index(club);
    CLUB_RECORD_SET* set = get_season_records(club, 0);
    if (!block || !set || block->matches == 0) return 0;
    CLUB* affiliated = get_affiliated_club(const_cast<CLUB*>(club), nullptr, 1);
    RATING_RECORD best = set->rating;
    // The old holder is discarded before the search. If nobody qualifies, the write at the end
    // leaves the rating at -1, which marks the record as empty.
    best.rating = -1.0f;
    // Integer division rounds the threshold down: 31 matches ask for 15 appearances. After a
    // single match it is 0, but senior_season still demands one appearance.
    const int needed = block->matches / 2;
    bool found = false;
    each_squad_player(*club, [&](const STAFF& person) {
        // A squad slot can hold someone whose own club is a different one; such a player counts
        // just when that club is the affiliated one.
        if (person.club != club->id && !(affiliated && person.club == affiliated->id)) return;
        SENIOR_SEASON stats;
        if (!senior_season(person, stats)) return;
        const int apps = stats.appearances;
        if (apps < needed) return;
        const float rating = static_cast<float>(stats.rating);
        // Equal ratings keep the player in the earlier squad slot.
        if (best.rating != -1.0f && rating <= best.rating) return;
        best.rating = rating;
        create_staff_name_record(person, best.person);
        best.appearances = static_cast<std::int8_t>(apps);
        best.season = 0;
        found = true;
    });
    set->rating = best;
    return found ? 1 : 0;
}

// Scores the club's own squad players and stores the best in the given set. The required share of
// matches starts at 0.6 and drops by 0.1 per pass until someone qualifies: for 40 matches the
// minimum is 24, then 20, then 16. When nobody qualifies it returns 0 and leaves the set
// unchanged.
int CLUB_RECORDS::choose_fans_player_of_the_year(const CLUB* club, CLUB_RECORD_SET* set)
{
    const CLUB_RECORD_INDEX* block = get_index(club);
    if (!block || !set) {
        REPORT_ERROR();
        return 0;
    }
    const int matches = block->matches;
    // With no matches counted, a club of reputation 3000 or more still goes on. The minimum is
    // then 0, and the separate check for one appearance decides who is eligible.
    if (matches == 0 && club->reputation < 3000) return 0;
    double fraction = 0.6;
    // Starts far below any realistic score, so that a player with heavy deductions can still be
    // chosen.
    double best = -1000.0;
    const STAFF* choice = nullptr;
    do {
        const int minimum = static_cast<int>(matches * fraction);
        each_squad_player(*club, [&](const STAFF& person) {
            if (person.club != club->id) return;
            SENIOR_SEASON stats;
            if (!senior_season(person, stats)) return;
            const int apps = stats.appearances;
            if (apps < minimum || apps < 1) return;
            // Rating dominates: 7.2 with 10 goals and 6 assists gives 7.2 + 0.25 + 0.1 = 7.55.
            // Mutual favour between player and club lifts that to 7.95, while mutual dislike cuts
            // it to 4.05.
            double score = stats.rating + stats.goals * 0.025 + stats.assists / 60.0;
            if (is_club_favourite_staff(&person, club)) score += 0.2;
            else if (is_club_disliked_staff(&person, club)) score -= 2.0;
            if (is_favourite_club_of(&person, club)) score += 0.2;
            else if (is_disliked_club_of(&person, club)) score -= 1.5;
            if (score > best) {
                best = score;
                choice = &person;
            }
        });
        fraction -= 0.1;
    } while (!choice && fraction > 0.2);
    if (!choice) return 0;
    FANS_PLAYER_RECORD record = set->fans_player;
    create_staff_name_record(*choice, record.person);
    set->fans_player = record;
    return 1;
}

// Closes the season for the clubs that follow the given calendar. Ratings and the fans' choice
// come first because they need the match counts and the season set, then the set is archived, and
// the counters are reset last.
void CLUB_RECORDS::end_season(const KEY_NATION& calendar)
{
    int entry = -1;
    // The calendar is recognised by address, so the caller must pass the entry from get_key_nation
    // itself. A copy matches nothing and the function returns without closing any season.
    for (int i = 0; i < key_nation_total; ++i)
        if (&get_key_nation(i) == &calendar) entry = i;
    if (entry < 0) return;
    DATABASE_TABLES& t = database_tables();
    STAFF_RECORDS* staff_records = get_staff_records();
    NEWS* news = get_news();
    // The batch brackets the add_node calls of the whole loop, so an early return added inside the
    // loop would skip end_batch.
    history_->begin_batch();
    for (CLUB& club : t.clubs) {
        if (get_club_key_nation(&club) != entry) continue;
        CLUB_RECORD_INDEX* block = get_index(&club);
        if (!block) continue;
        const std::int16_t year = get_club_season_year(&club);
        // The count is read before this season is added to it. A club starting from a fresh block
        // sees 0 at its first close and 5 at its sixth, which is the first that can queue news.
        const bool reported = (NEWS::club_has_human_manager(&club) || is_national_team(&club)) && block->seasons_completed >= 5;
        CLUB_RECORD_SET* season = get_season_records(&club, 0);
        if (season && record_applies(6, &club, club_rec::modern_day) && season->average_attendance.value >= 0) {
            const std::int32_t average = season->average_attendance.value;
            CLUB_RECORD_SET* modern = get_modern_day_records(&club, 1);
            season = get_season_records(&club, 0);
            // An equal average leaves the older season as the holder.
            if (modern && (modern->average_attendance.value == -1 || modern->average_attendance.value < average)) {
                modern->average_attendance = SEASON_VALUE_RECORD{average, year};
                if (reported) queue_once(club.id, 6);
            }
        }
        // Fills in a rating that is still empty. The update writes into the same season set, so
        // the next test sees the result through the existing pointer.
        if (season && season->rating.rating == -1.0f) update_average_rating(&club);
        if (season && season->rating.rating > -1.0f) {
            CLUB_RECORD_SET* modern = get_modern_day_records(&club, 1);
            season = get_season_records(&club, 0);
            const RATING_RECORD now = season->rating;
            if (modern && (modern->rating.rating == -1.0f || modern->rating.rating < now.rating)) {
                RATING_RECORD record = now;
                // Ratings chosen during a season carry 0 as their season; the real year is added
                // to the copy that goes into the longer-lived set.
                record.season = year;
                modern->rating = record;
                if (reported) queue_once(club.id, 20);
            }
        }
        if (season && record_applies(32, &club, club_rec::this_season) && choose_fans_player_of_the_year(&club, season)) {
            if (news && NEWS::club_has_human_manager(&club)) {
                NEWS_ITEM item(club_rec::news_type, 0);
                if (add_club_record_to_news(club.id, season, 32, &item)) news->send_to_club_manager(&item, &club);
            }
            const FANS_PLAYER_RECORD fans = season->fans_player;
            // The record stores an id, so the person is looked up again in the staff table, and
            // the award is skipped if the lookup finds nobody.
            STAFF* chosen = t.staff.get(fans.person.staff_id);
            if (staff_records && chosen)
                staff_records->add_fans_player_of_the_year(chosen, &club, static_cast<std::uint16_t>(year), calendar.spans_new_year);
        }
        if (season) {
            CLUB_RECORD_HISTORY_ENTRY past{};
            past.season = year;
            past.records = *season;
            std::int32_t first = block->first_history, last = block->last_history;
            // Appends a copy to the club's own chain in the history file. Both ends start at -1
            // for a club with no history, and the updated ends must go back into the block or the
            // chain would be lost.
            history_->add_node(&first, &last, &past);
            block->first_history = first;
            block->last_history = last;
            // The emptied set stays linked to the club, so the next season reuses its place and
            // season_ does not grow each year.
            clear_club_record_set(season);
        }
        block->seasons_completed = static_cast<std::int16_t>(block->seasons_completed + 1);
        block->matches = block->home_matches = 0;
        block->home_attendance = 0;
        // These are running counts in progress, so they restart at 0, unlike the stored run
        // records, where -1 means empty.
        for (RUN_RECORD& run : block->runs) run.length = 0;
    }
    history_->end_batch();
}

// The order of writing is the format: read_member must take the same fields in the same order,
// with each vector's count ahead of its contents.
std::vector<std::uint8_t> CLUB_RECORDS::write_member() const
{
    STATE_STREAM out;
    // Reserving up front avoids repeated growth; the 32 leaves room for the seven 32-bit numbers,
    // 28 bytes in total.
    out.reserve(32 + (modern_.size() + season_.size()) * sizeof(CLUB_RECORD_SET) + index_.size() * sizeof(CLUB_RECORD_INDEX) +
                queue_.size() * sizeof(RECORD_NEWS_ENTRY));
    out.number(modern_capacity_);
    std::int32_t n = static_cast<std::int32_t>(modern_.size());
    out.number(n);
    out.records(modern_, modern_.size(), "modern-day sets");
    out.number(season_capacity_);
    n = static_cast<std::int32_t>(season_.size());
    out.number(n);
    out.records(season_, season_.size(), "this-season sets");
    n = static_cast<std::int32_t>(index_.size());
    out.number(n);
    out.records(index_, index_.size(), "index blocks");
    out.number(queue_capacity_);
    n = static_cast<std::int32_t>(queue_.size());
    out.number(n);
    out.records(queue_, queue_.size(), "news queue");
    return out.take();
}

// Reads into local variables and moves them into the members at the very end, so a refused load
// returns false with the current records unchanged.
bool CLUB_RECORDS::read_member(std::span<const std::uint8_t> bytes)
{
    STATE_STREAM in(bytes, club_rec::member);
    // Capacities and counts are checked before anything is built: a count below 0 or above its capacity, or a
    // capacity beyond what the member could ever need, refuses the load.
    const auto read_sets = [&](std::int32_t& capacity, std::vector<CLUB_RECORD_SET>& sets, const char* what) {
        std::int32_t count = 0;
        in.number(capacity);
        in.number(count);
        if (!in.ok()) return;
        if (count < 0 || count > capacity || capacity > (1 << 20)) return in.fail(what, count);
        in.records(sets, static_cast<std::size_t>(count), what);
    };
    std::int32_t modern_capacity = 0, season_capacity = 0, queue_capacity = 0, blocks = 0, queued = 0;
    std::vector<CLUB_RECORD_SET> modern, season;
    std::vector<CLUB_RECORD_INDEX> index;
    std::vector<RECORD_NEWS_ENTRY> queue;
    read_sets(modern_capacity, modern, "modern-day sets");
    read_sets(season_capacity, season, "this-season sets");
    in.number(blocks);
    // A block is found by club id, so a different number of blocks would not fit the loaded club
    // table.
    if (in.ok() && blocks != database_tables().clubs.count) in.fail("index blocks", blocks);
    // A negative count converted to size_t would become enormous, hence the floor at zero.
    in.records(index, static_cast<std::size_t>(std::max(0, blocks)), "index blocks");
    in.number(queue_capacity);
    in.number(queued);
    if (in.ok() && (queued < 0 || queued > queue_capacity || queue_capacity > (1 << 20))) in.fail("news queue", queued);
    in.records(queue, static_cast<std::size_t>(std::max(0, queued)), "news queue");
    if (in.ok()) in.expect_end();
    if (!in.ok()) {
        debug_text("CLUB_RECORDS::load_from_disk() : %s", in.error().c_str());
        REPORT_ERROR();
        return false;
    }
    bool reported = false;
    for (CLUB_RECORD_INDEX& block : index) {
        // A position may be -1 or lie inside its vector: with 4 season sets, -1 to 3 pass and 4
        // does not. The history links get just a lower bound here.
        const bool valid = block.this_season >= -1 && block.this_season < static_cast<std::int32_t>(season.size()) &&
                           block.modern_day >= -1 && block.modern_day < static_cast<std::int32_t>(modern.size()) &&
                           block.first_history >= -1 && block.last_history >= -1;
        if (valid) continue;
        if (!reported) {
            debug_text("CLUB_RECORDS::load_from_disk() : an index block refers to a set that does not exist");
            REPORT_ERROR();
            reported = true;
        }
        // A bad block costs that club its links and counters without refusing the whole load, and
        // the message appears once however many blocks are bad.
        block = fresh_index();
    }
    modern_ = std::move(modern);
    modern_capacity_ = modern_capacity;
    season_ = std::move(season);
    season_capacity_ = season_capacity;
    index_ = std::move(index);
    queue_ = std::move(queue);
    queue_capacity_ = queue_capacity;
    return true;
}

// Accepts up to 1 GiB for the member. A result of 0 covers both a failed read from the archive and
// contents that read_member refused.
int CLUB_RECORDS::load_from_disk(ZIP_ARCHIVE& archive)
{
    std::vector<std::uint8_t> bytes;
    const std::size_t limit = std::size_t{1} << 30;
    if (!read_saved_game_member(archive, club_rec::member, limit, bytes, "CLUB_RECORDS::load_from_disk")) return 0;
    return read_member(bytes) ? 1 : 0;
}

// Builds the whole member in memory first, then hands it to the archive in one piece and passes on
// that call's result.
int CLUB_RECORDS::save_to_disk(ZIP_ARCHIVE& archive) const
{
    const std::vector<std::uint8_t> bytes = write_member();
    return write_saved_game_member(archive, club_rec::member, bytes.data(), bytes.size(), "CLUB_RECORDS::save_to_disk");
}
