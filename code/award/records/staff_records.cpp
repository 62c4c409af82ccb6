/*
 * Keeps a career record for non-player staff and human managers, together with the history entries
 * of staff and clubs. Results pass through process_fixture into running points, which daily_update
 * resets by month and year and end_nation_season settles by nation, handing totals to the hall of
 * fame. get_manager_career is the usual way in and brings a record into line with the person's
 * present club and nation. History entries live in two list files, while memory and the saved
 * member hold just each chain's first and last offsets. Table counts fix the array sizes, so the
 * database must be loaded before construction, start_fresh or a load.
 */
#include "code/award/records/staff_records.h"

#include <algorithm>
#include <cstring>

#include "base/blob_list.h"
#include "base/date.h"
#include "base/file_llist.h"
#include "base/os.h"
#include "base/report.h"
#include "base/state_stream.h"
#include "base/zip_file.h"
#include "code/award/records/hall_of_fame.h"
#include "code/comp/comp.h"
#include "code/comp/comp_objects.h"
#include "code/comp/fix_man.h"
#include "code/comp/key_nation.h"
#include "code/comp/league_table_row.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/matchday/match_stats_block.h"
#include "code/services/human_managers.h"

namespace {

// Does not own the object. It stays null until set_staff_records is called, since the constructor
// does not register itself.
STAFF_RECORDS* staff_records_running_records = nullptr;

// The end date of a job that still runs.
DATE open_end_date() { return DATE::DATE_from_dmy(13, 11, 1975); }

bool is_manager_job(int job) { return job == 5 || job == 12; }

std::int32_t span_days(const JOB_SPAN& span) { return DATE(span.end).days_since(DATE(span.start)); }

// Range of kinds kept by the list flags.
bool kind_kept(std::uint8_t kind, int flags)
{
    // Zero flags mean no filter, so even kinds of 200 and above are kept; with any flag set those
    // are dropped.
    if (flags == 0) return true;
    // Each band ends just below its limit: kind 49 is tested against honours, kind 50 against
    // awards.
    if (kind < 50) return flags & history_honours;
    if (kind < 100) return flags & history_awards;
    if (kind < 150) return flags & history_transfers;
    if (kind < 200) return flags & history_jobs;
    return false;
}

// Takes over the list and strips it in place. A missing list and one left empty both come back as
// null, so callers need just one test and may read head straight after it.
std::unique_ptr<BLOB_LIST> filtered(std::unique_ptr<BLOB_LIST> list, int flags, std::size_t kind_offset)
{
    if (!list) return nullptr;
    if (flags != 0) {
        BLOB_NODE* node = list->head;
        while (node) {
            // The next link is read first because node may no longer be usable once it has been
            // removed.
            BLOB_NODE* next = node->next;
            // The kind is a single byte whose place differs between staff and club entries, so the
            // caller passes its offset and one loop serves both.
            const auto* bytes = static_cast<const std::uint8_t*>(node->item());
            if (!kind_kept(bytes[kind_offset], flags)) list->remove_node(node);
            node = next;
        }
    }
    if (list->count == 0) return nullptr;
    return list;
}

// The careers as "staff records.dat" holds them, with the chains and the month and year seen.
struct RECORDS_FIELDS {
    std::vector<MANAGER_CAREER> careers;
    std::vector<HISTORY_CHAIN> staff_chains;
    std::vector<HISTORY_CHAIN> club_chains;
    std::int16_t month_seen = 0;
    std::int16_t year_seen = 0;
};

// Serves both writing and reading, so the order of the calls is the file format; moving one breaks
// existing saves. The counts are not stored in the data, so a reader must supply the same ones the
// writer used.
void describe(STATE_STREAM& s, RECORDS_FIELDS& f, std::size_t careers, std::size_t staff, std::size_t clubs, bool short_careers)
{
    if (short_careers) {
        // Full-size records are made first because the short read fills just their leading bytes;
        // the tail keeps its initial value.
        if (s.reading()) f.careers.assign(careers, MANAGER_CAREER{});
        for (std::size_t i = 0; i < careers && s.ok(); ++i) s.raw(static_cast<void*>(&f.careers[i]), short_career_size);
    } else {
        s.records(f.careers, careers, "careers");
    }
    s.records(f.staff_chains, staff, "staff chains");
    s.records(f.club_chains, clubs, "club chains");
    s.number(f.month_seen);
    s.number(f.year_seen);
    if (s.reading()) s.expect_end();
}

}  // namespace

// Copies the bytes instead of casting the pointer, since fields may sit at unaligned offsets such
// as 9 or 25. The caller must keep offset + 4 within the entry.
std::int32_t entry_field(const void* entry, int offset)
{
    std::int32_t value;
    std::memcpy(&value, static_cast<const std::uint8_t*>(entry) + offset, sizeof value);
    return value;
}

void set_entry_field(void* entry, int offset, std::int32_t value)
{
    std::memcpy(static_cast<std::uint8_t*>(entry) + offset, &value, sizeof value);
}

// Zero is a valid id, so after the wipe each id field is set to -1, the mark for none. A person of
// -1 is what marks the slot as free.
void MANAGER_CAREER::clear()
{
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    current_club = -1;
    longest_job.club = -1;
    shortest_job.club = -1;
    person = -1;
    club_nation = -1;
    national_side_nation = -1;
}

STAFF_RECORDS* get_staff_records() { return staff_records_running_records; }
void set_staff_records(STAFF_RECORDS* records) { staff_records_running_records = records; }

// The entry sizes are given to the list files as their item size, so changing either struct
// changes the layout on disk.
STAFF_RECORDS::STAFF_RECORDS()
    : staff_file_(std::make_unique<FILE_LLIST>(get_data_path("ZEV_TEMP", staff_history_file_name),
                                               static_cast<std::int32_t>(sizeof(STAFF_HISTORY_ENTRY)))),
      club_file_(std::make_unique<FILE_LLIST>(get_data_path("ZEV_TEMP", club_history_file_name),
                                              static_cast<std::int32_t>(sizeof(CLUB_EVENT_ENTRY))))
{
    start_fresh();
}

STAFF_RECORDS::~STAFF_RECORDS()
{
    // Another object may have been registered meanwhile, so the pointer is dropped only if it
    // still refers to this one.
    if (staff_records_running_records == this) staff_records_running_records = nullptr;
}

void STAFF_RECORDS::start_fresh()
{
    const DATABASE_TABLES& t = database_tables();
    // Careers of ordinary non-players come first, indexed by non-player number, followed by the
    // human slots. With 3000 non-players, the first human slot is at index 3000.
    careers_.assign(static_cast<std::size_t>(std::max(0, t.non_players.count)) + human_slot_count, MANAGER_CAREER{});
    for (MANAGER_CAREER& c : careers_) c.clear();
    // Humans occupy the last human_slot_count ids of the staff table. The loop stops before them,
    // so their careers start out unowned.
    const std::int32_t first_human = t.staff.count - human_slot_count;
    for (std::int32_t id = 0; id < t.staff.count && id < first_human; ++id) {
        const STAFF& person = t.staff.records[static_cast<std::size_t>(id)];
        if (person.non_player < 0 || person.non_player >= t.non_players.count) continue;
        MANAGER_CAREER& c = careers_[static_cast<std::size_t>(person.non_player)];
        if (is_manager_job(person.club_job) && person.club >= 0) {
            c.person = person.id;
            // The job held at the start counts as the first one.
            c.club_jobs = 1;
        }
        if (is_manager_job(person.national_job) && person.national_side >= 0) {
            c.person = person.id;
            c.national_jobs = 1;
        }
    }
    staff_chains_.assign(static_cast<std::size_t>(std::max(0, t.staff.count)), HISTORY_CHAIN{-1, -1});
    club_chains_.assign(static_cast<std::size_t>(std::max(0, t.clubs.count)), HISTORY_CHAIN{-1, -1});
    // A year of 0 makes the first daily_update see a change of year and month.
    month_seen_ = year_seen_ = 0;
}

std::vector<std::uint8_t> STAFF_RECORDS::write_member() const
{
    // The fields are copied because describe takes them by non-const reference, being shared with
    // reading.
    RECORDS_FIELDS f{careers_, staff_chains_, club_chains_, month_seen_, year_seen_};
    STATE_STREAM out;
    // A chain is two 32-bit offsets, hence 8 bytes; the final 4 are the month and year at 2 bytes
    // each.
    out.reserve(careers_.size() * sizeof(MANAGER_CAREER) + (staff_chains_.size() + club_chains_.size()) * 8 + 4);
    describe(out, f, careers_.size(), staff_chains_.size(), club_chains_.size(), false);
    if (!out.ok()) debug_text("STAFF_RECORDS::save_to_disk() : %s", out.error().c_str());
    return out.take();
}

// Everything is read into a local set of fields and moved into the object only after the checks
// pass, so a failed load leaves the present records as they were.
bool STAFF_RECORDS::read_member(std::span<const std::uint8_t> bytes, std::int32_t version)
{
    const DATABASE_TABLES& t = database_tables();
    // The version may be negative and only its size matters. Widening to 64 bits first lets even
    // the lowest 32-bit value be negated.
    const std::int64_t magnitude = version < 0 ? -static_cast<std::int64_t>(version) : version;
    // Version 0 counts as the full layout, although it is below short_career_version.
    const bool short_careers = version != 0 && magnitude <= short_career_version;
    RECORDS_FIELDS f;
    STATE_STREAM in(bytes, staff_records_member);
    describe(in, f, static_cast<std::size_t>(std::max(0, t.non_players.count)) + human_slot_count,
             static_cast<std::size_t>(std::max(0, t.staff.count)), static_cast<std::size_t>(std::max(0, t.clubs.count)),
             short_careers);
    if (!in.ok()) {
        debug_text("STAFF_RECORDS::load_from_disk() : %s", in.error().c_str());
        REPORT_ERROR();
        return false;
    }
    // An offset of -1 marks an empty chain, so anything lower cannot be valid.
    for (const auto* chains : {&f.staff_chains, &f.club_chains})
        for (const HISTORY_CHAIN& c : *chains)
            if (c.first < -1 || c.last < -1) {
                debug_text("STAFF_RECORDS::load_from_disk() : a chain offset below -1");
                REPORT_ERROR();
                return false;
            }
    if (short_careers)
        for (MANAGER_CAREER& c : f.careers) c.league_points_this_month = 0;
    careers_ = std::move(f.careers);
    staff_chains_ = std::move(f.staff_chains);
    club_chains_ = std::move(f.club_chains);
    month_seen_ = f.month_seen;
    year_seen_ = f.year_seen;
    return true;
}

int STAFF_RECORDS::load_from_disk(ZIP_ARCHIVE& archive, std::int32_t version)
{
    std::vector<std::uint8_t> bytes;
    // The limit allows one career more than are held now. It relies on the arrays already having
    // the size that matches the loaded tables.
    const std::size_t limit = (careers_.size() + 1) * sizeof(MANAGER_CAREER) + (staff_chains_.size() + club_chains_.size()) * 8 + 4;
    if (!read_saved_game_member(archive, staff_records_member, limit, bytes, "STAFF_RECORDS::load_from_disk")) return 0;
    return read_member(bytes, version) ? 1 : 0;
}

int STAFF_RECORDS::save_to_disk(ZIP_ARCHIVE& archive) const
{
    const std::vector<std::uint8_t> bytes = write_member();
    return write_saved_game_member(archive, staff_records_member, bytes.data(), bytes.size(), "STAFF_RECORDS::save_to_disk");
}

// Gives the place in careers_ under the layout set by start_fresh, or -1 if the person can have no
// career. With 3000 non-players, the second human id maps to 3001; other staff use their own
// non_player number.
int STAFF_RECORDS::career_index(const STAFF& person) const
{
    const DATABASE_TABLES& t = database_tables();
    const std::int32_t first_human = t.staff.count - human_slot_count;
    if (person.id >= first_human && person.id < t.staff.count) {
        // A human slot of kind 0 or 5 has no career.
        if (person.kind == 0 || person.kind == 5) return -1;
        return t.non_players.count + (person.id - first_human);
    }
    if (person.non_player < 0 || person.non_player >= t.non_players.count) return -1;
    return person.non_player;
}

void STAFF_RECORDS::update_job_spans(MANAGER_CAREER& c, const DATE& today) const
{
    if (c.current_club == -1) return;
    const DATE start = c.job_start;
    // Only a strictly longer spell replaces the record, so ties keep the earlier one. A current
    // job that already holds the record stretches day by day: 100 days stored, 101 today, and the
    // end moves to today.
    if (c.longest_job.club == -1 || today.days_since(start) > span_days(c.longest_job)) {
        c.longest_job.club = c.current_club;
        c.longest_job.start = start;
        c.longest_job.end = today;
    }
}

// Even with create at 0 this is more than a lookup: it can wipe a slot, restart nation points and
// extend the longest job. The pointer returned points into careers_ and is lost when that array is
// replaced by start_fresh or a load.
MANAGER_CAREER* STAFF_RECORDS::get_manager_career(const STAFF* person, int create)
{
    if (!person) {
        REPORT_ERROR();
        return nullptr;
    }
    const int index = career_index(*person);
    if (index < 0 || static_cast<std::size_t>(index) >= careers_.size()) return nullptr;
    MANAGER_CAREER& c = careers_[static_cast<std::size_t>(index)];
    // The slot belonged to someone else, so the old figures are wiped before the new person can
    // inherit them.
    if (c.person != -1 && c.person != person->id) c.clear();
    if (c.person == -1) {
        if (!create) return nullptr;
        c.person = person->id;
    }
    DATABASE_TABLES& t = database_tables();
    // Nation points belong to one nation at a time, so a move to a club elsewhere starts them
    // again from 0. The same test sets the nation again after end_nation_season has put it to -1.
    if (const CLUB* club = t.clubs.get(person->club); club && club->nation != c.club_nation) {
        c.club_nation = club->nation;
        c.club_nation_points = 0;
    }
    if (const CLUB* side = t.clubs.get(person->national_side); side && side->nation != c.national_side_nation) {
        c.national_side_nation = side->nation;
        c.national_side_points = 0;
    }
    const GAME_STATE& state = game_state();
    // Job dates are not tracked before the game's start date.
    if (!(state.today < state.game_start_date)) {
        if (c.current_club == -1 && person->club >= 0) {
            c.current_club = person->club;
            c.job_start = DATE(person->club_joined);
            c.job_end = open_end_date();
        }
        update_job_spans(c, state.today);
    }
    return &c;
}

void STAFF_RECORDS::process_fixture(const FIXTURE& fixture, const MATCH_STATS_BLOCK& stats)
{
    if (fixture.kind == 1) return;
    DATABASE_TABLES& t = database_tables();
    CLUB* clubs[2] = {t.clubs.get(fixture.home_id), t.clubs.get(fixture.away_id)};
    // Both pointers can be held across the second lookup because get_manager_career never resizes
    // careers_.
    MANAGER_CAREER* careers[2] = {nullptr, nullptr};
    for (int side = 0; side < 2; ++side)
        if (clubs[side])
            if (const STAFF* manager = t.staff.get(clubs[side]->manager)) careers[side] = get_manager_career(manager, 1);
    // The home field alone decides whether extra-time figures exist, and then both sides use them
    // in place of the normal ones. A 1-1 match with 2 and 1 in the extra fields counts as a home
    // win.
    const bool extra = fixture.home_goals_extra != unplayed_goals;
    const int goals[2] = {extra ? fixture.home_goals_extra : fixture.home_goals, extra ? fixture.away_goals_extra : fixture.away_goals};
    int bonus[2] = {0, 0};
    for (int side = 0; side < 2; ++side) {
        MANAGER_CAREER* c = careers[side];
        const int own = goals[side], other = goals[1 - side];
        if (own > other) bonus[side] = 900;
        else if (own == other) bonus[side] = 300;
        if (!c) continue;
        ++c->games;
        c->goals_for += own;
        c->goals_against += other;
        if (own > other) ++c->wins;
        else if (own == other) ++c->draws;
        else ++c->defeats;
    }
    COMP* comp = get_comp_object(fixture.comp_id);
    const CLUB_COMP* record = t.comps.get(fixture.comp_id);
    const int comp_reputation = record ? record->reputation : 0;
    for (int side = 0; side < 2; ++side) {
        MANAGER_CAREER* c = careers[side];
        if (!c) continue;
        const TEAM_STATS_BLOCK& team = stats.teams[side];
        // A side with 2 goals, 6 shots on target out of 12 and 4 corners gets 50 * 8 + 10 * 6 + 5
        // * 4 = 480.
        const int performance = 50 * (team.goals + team.shots_on_target) + 10 * (team.shots - team.shots_on_target) + 5 * team.corners;
        std::uint8_t stake = 0;
        // The importance is taken as a signed byte, so it can be negative and take points away.
        // Without a competition object it is 0, and so are the points.
        const int importance = comp ? static_cast<std::int8_t>(comp->get_fixture_importance(fixture, side, &stake)) : 0;
        const CLUB* opponent = clubs[1 - side];
        // The division by 500 below drops fractions, so an opponent with a reputation under 500,
        // or no opponent record, brings no points.
        const int opponent_reputation = opponent ? opponent->reputation : 0;
        // Worked in 64 bits so that an important match between famous sides cannot overflow.
        const long long product = static_cast<long long>(importance) * (opponent_reputation / 500) * comp_reputation *
                                  (performance + bonus[side]) * 50 / 100000;
        // With importance 10, opponent reputation 7400, competition reputation 80, performance 480
        // and a win, the product is 10 * 14 * 80 * 1380 * 50 / 100000 = 7728. The clamp keeps
        // extreme values within 32 bits before the cast.
        const std::int32_t points = static_cast<std::int32_t>(std::clamp<long long>(product, -1000000000LL, 1000000000LL));
        c->points_this_year += points;
        c->points_this_month += points;
        // Cannot be null here, since a career was looked up only for a side whose club exists.
        const CLUB* club = clubs[side];
        // Cup and other matches outside the club's own divisions leave the monthly league figure
        // alone.
        if (club->division == fixture.comp_id || club->other_division == fixture.comp_id) c->league_points_this_month += points;
        if (is_national_team(club)) c->national_side_points += points;
        else c->club_nation_points += points;
    }
}

// Expected to run on each game day: the yearly hand-over needs the year change and day 0, the
// first day, to fall in the same pass.
void STAFF_RECORDS::daily_update(const DATE& today)
{
    // Must be worked out before year_seen_ is updated below, as the hand-over still depends on it.
    const bool new_year = today.year != static_cast<std::uint16_t>(year_seen_);
    const int month = today.get_month();
    if (new_year || month != month_seen_) {
        for (MANAGER_CAREER& c : careers_) c.points_this_month = c.league_points_this_month = 0;
        month_seen_ = static_cast<std::int16_t>(month);
        year_seen_ = static_cast<std::int16_t>(today.year);
    }
    // The calendar year's points go to the hall of fame once, at the first pass of the new year.
    if (!new_year || today.day != 0) return;
    DATABASE_TABLES& t = database_tables();
    HALL_OF_FAME* hall = get_hall_of_fame();
    for (MANAGER_CAREER& c : careers_) {
        if (c.person >= 0 && hall)
            if (const STAFF* person = t.staff.get(c.person); person && c.points_this_year > 0)
                hall->add_year_entry(person, static_cast<std::uint32_t>(c.points_this_year));
        // Cleared for every slot, including those that made no entry, so the new year starts from
        // 0.
        c.points_this_year = 0;
    }
}

void STAFF_RECORDS::end_nation_season(const KEY_NATION& calendar)
{
    // Of the calendars without a nation, only Europe's is acted on. Its nation becomes -1, so it
    // matches just careers with an unset nation, and nothing is entered because selected is false.
    const bool acts = calendar.nation || (calendar.continent && calendar.continent->id == EUROPE);
    if (!acts) return;
    const std::int32_t nation = calendar.nation ? calendar.nation->id : -1;
    const bool selected = calendar.nation && calendar.nation->selection_flags != 0;
    DATABASE_TABLES& t = database_tables();
    HALL_OF_FAME* hall = get_hall_of_fame();
    const auto enter = [&](const MANAGER_CAREER& c, std::int32_t points) {
        if (!selected || !hall || c.person < 0 || points <= 0) return;
        if (const STAFF* person = t.staff.get(c.person)) hall->add_league_entry(person, nation, static_cast<std::uint32_t>(points));
    };
    // Has to come before the loop, which sets the club points back to 0.
    if (nation >= 0) note_season_best(nation);
    for (MANAGER_CAREER& c : careers_) {
        if (c.club_nation == nation) {
            // Club and national side in the same nation make one joint entry: 300 and 120 points
            // are entered as 420. A side of another nation keeps its points until that nation's
            // own season ends.
            if (c.national_side_nation == nation) {
                c.club_nation_points += c.national_side_points;
                c.national_side_nation = -1;
                c.national_side_points = 0;
            }
            enter(c, c.club_nation_points);
            c.club_nation_points = 0;
            // With the nation unset, the next get_manager_career call fills it in again and starts
            // counting from 0.
            c.club_nation = -1;
        } else if (c.national_side_nation == nation) {
            enter(c, c.national_side_points);
            c.national_side_points = 0;
            c.national_side_nation = -1;
        }
    }
}

// Adds up to five managers to season_best_, ranked on club points alone, as national side points
// have not been merged yet. Equal points keep the order of careers_.
void STAFF_RECORDS::note_season_best(std::int32_t nation)
{
    DATABASE_TABLES& t = database_tables();
    std::vector<const MANAGER_CAREER*> best;
    for (const MANAGER_CAREER& c : careers_)
        if (c.person >= 0 && c.club_nation == nation && c.club_nation_points > 0) best.push_back(&c);
    std::stable_sort(best.begin(), best.end(),
                     [](const MANAGER_CAREER* a, const MANAGER_CAREER* b) { return a->club_nation_points > b->club_nation_points; });
    if (best.size() > 5) best.resize(5);
    for (const MANAGER_CAREER* c : best) {
        const STAFF* person = t.staff.get(c->person);
        const CLUB* club = person ? t.clubs.get(person->club) : nullptr;
        SEASON_BEST b{nation, c->person, club ? club->id : -1, club ? club->division : -1, 0, c->club_nation_points};
        // Position counts from 1, so the club in the first row gets 1; 0 means it was not found or
        // has no league object.
        if (COMP* league = club ? get_comp_object(club->division) : nullptr)
            for (std::size_t i = 0; i < league->table_rows().size(); ++i)
                if (league->table_rows()[i].team == club->id) b.position = static_cast<int>(i + 1);
        season_best_.push_back(b);
    }
}

STAFF* STAFF_RECORDS::get_best_league_manager(std::int32_t comp_id)
{
    COMP* comp = get_comp_object(comp_id);
    if (!comp || comp->kind != comp_kind_league) {
        REPORT_ERROR();
        return nullptr;
    }
    DATABASE_TABLES& t = database_tables();
    // Managers who joined after this date are passed over; one who joined exactly two weeks ago
    // still counts.
    const DATE cut_off = game_state().today.subtract_weeks(2);
    STAFF* best = nullptr;
    std::int32_t best_points = 0;
    for (const LEAGUE_TABLE_ROW& row : comp->table_rows()) {
        const CLUB* club = t.clubs.get(row.team);
        STAFF* manager = club ? t.staff.get(club->manager) : nullptr;
        if (!manager || manager->club < 0 || DATE(manager->club_joined) > cut_off) continue;
        const MANAGER_CAREER* c = get_manager_career(manager, 1);
        // Starting from 0 with a strict comparison means a manager needs positive points to win,
        // and a tie goes to the club listed earlier in the table. If nobody qualifies the result
        // is null.
        if (c && c->league_points_this_month > best_points) {
            best_points = c->league_points_this_month;
            best = manager;
        }
    }
    return best;
}

// Reorders the caller's array and returns how many clubs, at most 3, were chosen; those stand at
// the front in order of points. The array must hold count entries, though single ones may be null.
int STAFF_RECORDS::pick_top_managers(CLUB** clubs, std::int16_t count)
{
    if (!clubs || count <= 0) return 0;
    DATABASE_TABLES& t = database_tables();
    const auto career_of = [&](const CLUB* club) -> MANAGER_CAREER* {
        const STAFF* manager = club ? t.staff.get(club->manager) : nullptr;
        return manager ? get_manager_career(manager, 0) : nullptr;
    };
    std::stable_sort(clubs, clubs + count, [&](CLUB* a, CLUB* b) {
        const MANAGER_CAREER* ca = career_of(a);
        const MANAGER_CAREER* cb = career_of(b);
        // Clubs without a career go last, and two such clubs compare as equal, which keeps the
        // ordering consistent for the sort.
        if (!ca || !cb) return ca && !cb;
        return ca->club_nation_points > cb->club_nation_points;
    });
    const DATE cut_off = game_state().today.subtract_weeks(28);
    int kept = 0;
    for (int i = 0; i < count && kept < 3; ++i) {
        CLUB* club = clubs[i];
        const STAFF* manager = club ? t.staff.get(club->manager) : nullptr;
        const MANAGER_CAREER* c = career_of(club);
        // Unlike the two-week test for leagues, this one is strict: a manager who joined exactly
        // 28 weeks ago is left out.
        if (!manager || !c || c->games < 1 || !(DATE(manager->club_joined) < cut_off)) continue;
        // Moves the chosen club up to the front block and shifts the skipped ones back one place
        // in order. With kept 1 and i 3, A B C D becomes A D B C.
        std::rotate(clubs + kept, clubs + i, clubs + i + 1);
        ++kept;
    }
    return kept;
}

// An id out of range gives an empty chain instead of an error, which the history getters turn into
// null.
HISTORY_CHAIN STAFF_RECORDS::staff_chain(std::int32_t staff_id) const
{
    if (staff_id < 0 || static_cast<std::size_t>(staff_id) >= staff_chains_.size()) return {-1, -1};
    return staff_chains_[static_cast<std::size_t>(staff_id)];
}

HISTORY_CHAIN STAFF_RECORDS::club_chain(std::int32_t club_id) const
{
    if (club_id < 0 || static_cast<std::size_t>(club_id) >= club_chains_.size()) return {-1, -1};
    return club_chains_[static_cast<std::size_t>(club_id)];
}

std::unique_ptr<BLOB_LIST> STAFF_RECORDS::get_staff_history(const STAFF* person, int flags) const
{
    if (!person) {
        REPORT_ERROR();
        return nullptr;
    }
    const HISTORY_CHAIN chain = staff_chain(person->id);
    // Either end being negative means there is no history, so resetting one end is enough to hide
    // a chain.
    if (chain.last < 0 || chain.first < 0) return nullptr;
    return filtered(staff_file_->get_nodes(chain.first, chain.last), flags, offsetof(STAFF_HISTORY_ENTRY, kind));
}

std::unique_ptr<BLOB_LIST> STAFF_RECORDS::get_club_history(const CLUB* club, int flags) const
{
    if (!club) {
        REPORT_ERROR();
        return nullptr;
    }
    const HISTORY_CHAIN chain = club_chain(club->id);
    if (chain.last < 0 || chain.first < 0) return nullptr;
    return filtered(club_file_->get_nodes(chain.first, chain.last), flags, offsetof(CLUB_EVENT_ENTRY, kind));
}

void STAFF_RECORDS::clear_staff_history(const STAFF* person)
{
    if (!person) FATAL_ERROR();
    if (person->id < 0 || static_cast<std::size_t>(person->id) >= staff_chains_.size()) return;
    // Only the last offset is reset; the first one and the entries in the file are not touched
    // here.
    FILE_LLIST::init_offset(&staff_chains_[static_cast<std::size_t>(person->id)].last);
}

// Acts on human slots only and ignores other staff. The index matches career_index but skips its
// test on kind, so a slot can be cleared whatever kind the person has now.
void STAFF_RECORDS::reset_manager_career(const STAFF* person)
{
    if (!person) return;
    const DATABASE_TABLES& t = database_tables();
    const std::int32_t slot = person->id - (t.staff.count - human_slot_count);
    if (slot < 0 || slot >= human_slot_count) return;
    const std::size_t index = static_cast<std::size_t>(t.non_players.count + slot);
    if (index < careers_.size()) careers_[index].clear();
}

void STAFF_RECORDS::reset_career_slot(const NON_PLAYER* record)
{
    if (!record || record->id < 0 || static_cast<std::size_t>(record->id) >= careers_.size()) return;
    careers_[static_cast<std::size_t>(record->id)].clear();
}

// Searches the club's job entries, not the manager's, for a change of job within the given number
// of days.
bool STAFF_RECORDS::was_dismissed_by_club(const STAFF& manager, const CLUB& club, int days, bool sacked_only) const
{
    std::unique_ptr<BLOB_LIST> list = get_club_history(&club, history_jobs);
    if (!list) return false;
    const DATE today = game_state().today;
    for (BLOB_NODE* node = list->head; node; node = node->next) {
        const auto* entry = static_cast<const CLUB_EVENT_ENTRY*>(node->item());
        // In a job change entry the staff id sits at byte 9 and the change code at byte 25;
        // whoever writes these entries must use the same offsets.
        if (entry->kind != history_kind::job_change || entry_field(entry, 9) != manager.id) continue;
        const std::int32_t change = entry_field(entry, 25);
        // Code 1 never counts, and code 0 counts only when sacked_only is false.
        if (change == 1 || (sacked_only && change == 0)) continue;
        // The limit is inclusive: with days at 30, an entry made 30 days ago still counts.
        if (today.days_since(DATE(entry->date)) <= days) return true;
    }
    return false;
}

// Takes the entry by value so that today's date can be stamped on it; a date set by the caller is
// overwritten.
void STAFF_RECORDS::add_staff_entry(const STAFF& person, STAFF_HISTORY_ENTRY entry)
{
    if (person.id < 0 || static_cast<std::size_t>(person.id) >= staff_chains_.size()) return;
    entry.date = game_state().today;
    // Must be a reference, since add_node is given the addresses of both offsets to update the
    // stored chain.
    HISTORY_CHAIN& chain = staff_chains_[static_cast<std::size_t>(person.id)];
    staff_file_->add_node(&chain.first, &chain.last, &entry);
}

void STAFF_RECORDS::add_club_entry(const CLUB& club, CLUB_EVENT_ENTRY entry)
{
    if (club.id < 0 || static_cast<std::size_t>(club.id) >= club_chains_.size()) return;
    entry.date = game_state().today;
    HISTORY_CHAIN& chain = club_chains_[static_cast<std::size_t>(club.id)];
    club_file_->add_node(&chain.first, &chain.last, &entry);
}

// Stretches may be nested. Only the outermost call opens the batches on both files, and each call
// needs a matching end_entry_stretch.
void STAFF_RECORDS::begin_entry_stretch()
{
    if (stretch_depth_++ > 0) return;
    staff_file_->begin_batch();
    club_file_->begin_batch();
}

void STAFF_RECORDS::end_entry_stretch()
{
    // An end without a begin is ignored, so the depth cannot drop below 0. After two begins, the
    // first end only lowers the depth to 1 and the second closes both batches.
    if (stretch_depth_ == 0 || --stretch_depth_ > 0) return;
    staff_file_->end_batch();
    club_file_->end_batch();
}
