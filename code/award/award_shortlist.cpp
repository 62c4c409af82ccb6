/*
 * Carries an award's nominees from nomination through voting to the final ranking. Nominees are
 * added until the list is full, decide sorts them by name and invites the human managers, add_vote
 * takes their votes, and count_votes adds the votes of the clubs and ranks the result. A human
 * vote is stored as a position in the nominee list, so the list must have its order before voting
 * starts. The scope's kind settles both who may vote by hand and which part of the club table
 * votes automatically.
 */
#include "code/award/award_shortlist.h"

#include <algorithm>
#include <cstring>

#include "base/random.h"
#include "base/report.h"
#include "base/state_stream.h"
#include "base/utils.h"
#include "code/award/award_manager.h"
#include "code/database/jobs.h"
#include "code/database/names/names_seam.h"
#include "code/database/records/database_tables.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/services/managers.h"
#include "code/services/service_slot.h"

namespace {

constexpr int human_slots = 16;

const CLUB* club_of(const STAFF& person) { return database_tables().clubs.get(person.club); }

// The national side a person manages, or null.
const CLUB* national_side_of(const STAFF& person)
{
    return person.national_job == job_manager ? database_tables().clubs.get(person.national_side) : nullptr;
}

std::int32_t continent_of_nation(std::int32_t nation)
{
    const NATION* record = database_tables().nations.get(nation);
    return record ? record->continent : -1;
}

// Whether a voting club or side belongs to the scope (kinds 0 to 3).
bool in_scope(const AWARD_SCOPE& scope, const CLUB& club)
{
    switch (scope.kind) {
    // Without the -1 test an unset scope would match clubs that have no division. The nation and
    // continent cases need it too, as continent_of_nation gives -1 for an unknown nation.
    case 0: return scope.division != -1 && club.division == scope.division;
    case 1: return scope.nation != -1 && club.nation == scope.nation;
    case 2:
    case 3: return scope.continent != -1 && continent_of_nation(club.nation) == scope.continent;
    default: return true;
    }
}

bool human_managed(const CLUB& club)
{
    const MANAGER_SERVICES* managers = find_service<MANAGER_SERVICES>();
    return managers && managers->is_human_managed_club(club, 0, 1, nullptr, 0);
}

std::string staff_name(std::int32_t staff_id)
{
    char buffer[128] = {};
    if (const STAFF* person = database_tables().staff.get(staff_id)) seam_get_staff_name(person, 4, buffer, sizeof buffer);
    return buffer;
}

}  // namespace

// The human managers are the last 16 staff records. With 5000 records, id 4984 is slot 0, id 4999
// is slot 15 and id 4983 gives -1.
int human_vote_slot(const STAFF& manager)
{
    const int slot = manager.id - (database_tables().staff.count - human_slots);
    return slot >= 0 && slot < human_slots ? slot : -1;
}

// A negative size becomes 0, so add_nominee then refuses everybody. Votes start at -1 because 0 is
// a valid position.
AWARD_SHORTLIST::AWARD_SHORTLIST(const AWARD_SCOPE& scope) : size_(std::max<std::int16_t>(0, scope.size)), scope_(scope)
{
    votes_.fill(-1);
}

void AWARD_SHORTLIST::clear()
{
    nominees_.clear();
    votes_.fill(-1);
}

// True tells the caller to stop adding: with size 3 the third nominee returns true, and so does a
// further call, which is reported and adds nothing. A null club is stored as -1.
bool AWARD_SHORTLIST::add_nominee(const STAFF* person, const CLUB* club, float score)
{
    if (static_cast<int>(nominees_.size()) >= size_) {
        REPORT_ERROR();
        return true;
    }
    if (!person) {
        REPORT_ERROR();
        return false;
    }
    nominees_.push_back(AWARD_NOMINEE{person->id, club ? club->id : -1, score, 0});
    return static_cast<int>(nominees_.size()) == size_;
}

// Kinds 0 to 2 judge the manager by his club and kind 3 by his national side. Kinds 4 and 5 accept
// any club or any side.
bool AWARD_SHORTLIST::eligible(const STAFF& manager) const
{
    const CLUB* club = club_of(manager);
    const CLUB* side = national_side_of(manager);
    switch (scope_.kind) {
    case 0:
    case 1:
    case 2: return club && in_scope(scope_, *club);
    case 3: return side && in_scope(scope_, *side);
    case 4: return club != nullptr;
    case 5: return side != nullptr;
    default: return true;
    }
}

void AWARD_SHORTLIST::decide(const DATE& date, std::int32_t set_index, std::int32_t award_index)
{
    // By name; the names are looked up once.
    std::vector<std::pair<std::string, AWARD_NOMINEE>> named;
    for (const AWARD_NOMINEE& n : nominees_) named.emplace_back(staff_name(n.staff_id), n);
    // Must come before the first vote, since votes are positions in this order. Nominees with
    // equal names keep the order in which they were added.
    std::stable_sort(named.begin(), named.end(),
                     [](const auto& a, const auto& b) { return compare_localised_text(a.first.c_str(), b.first.c_str(), 0) < 0; });
    for (std::size_t i = 0; i < named.size(); ++i) nominees_[i] = named[i].second;
    AWARD_MANAGER* manager = get_award_manager();
    registry_index_ = static_cast<std::int16_t>(manager ? manager->add_shortlist(this) : -1);
    decided_ = date;
    NEWS* news = get_news();
    if (!news) return;
    NEWS_ITEM item(vote_news_type, 0);
    item.set_field(0, set_index);
    item.set_field(1, award_index);
    // get_vote_news_text compares this date with decided() to tie the item to this round.
    item.set_field(2, date.day);
    item.set_field(3, date.year);
    item.set_field(4, 0);
    const DATABASE_TABLES& t = database_tables();
    // Walks the human slots from the end of the staff table; the second condition stops it in a
    // table of fewer than 16 records.
    for (int i = 0; i < human_slots && t.staff.count - 1 - i >= 0; ++i) {
        const STAFF* person = t.staff.get(t.staff.count - 1 - i);
        if (!person || person->kind == 0 || !eligible(*person)) continue;
        // The club comes first, even when the national side made the manager eligible.
        if (const CLUB* club = club_of(*person)) news->send_to_club_manager(&item, club);
        else if (const CLUB* side = national_side_of(*person)) news->send_to_club_manager(&item, side);
    }
}

// Takes one vote for each slot and refuses a second one. The nominee's own count rises as well,
// and count_votes builds on it.
bool AWARD_SHORTLIST::add_vote(const STAFF& manager, const STAFF& nominee)
{
    const int slot = human_vote_slot(manager);
    if (slot < 0 || votes_[static_cast<std::size_t>(slot)] >= 0) {
        REPORT_ERROR();
        return false;
    }
    const auto it = std::find_if(nominees_.begin(), nominees_.end(), [&](const AWARD_NOMINEE& n) { return n.staff_id == nominee.id; });
    if (it == nominees_.end()) {
        REPORT_ERROR();
        return false;
    }
    votes_[static_cast<std::size_t>(slot)] = static_cast<std::int16_t>(it - nominees_.begin());
    ++it->votes;
    return true;
}

// Gives the position voted for, -1 when the manager may still vote, or -2 when he may not. A vote
// already cast is returned even if he is no longer eligible.
int AWARD_SHORTLIST::get_vote(const STAFF& manager) const
{
    if (nominees_.empty()) return -2;
    const int slot = human_vote_slot(manager);
    if (slot < 0) {
        REPORT_ERROR();
        return -2;
    }
    if (votes_[static_cast<std::size_t>(slot)] >= 0) return votes_[static_cast<std::size_t>(slot)];
    return eligible(manager) ? -1 : -2;
}

int AWARD_SHORTLIST::count_votes(std::vector<const STAFF*>& out, int n)
{
    out.clear();
    if (nominees_.empty()) return 0;
    std::stable_sort(nominees_.begin(), nominees_.end(), [](const AWARD_NOMINEE& a, const AWARD_NOMINEE& b) { return a.score > b.score; });
    const DATABASE_TABLES& t = database_tables();
    const std::int32_t nations = t.nations.count;
    // The table ends with two blocks of one entry per nation. With 1000 entries and 100 nations,
    // ids 0 to 799 vote for kinds 0, 1, 2 and 4, ids 800 to 899 for kinds 3 and 5, and the whole
    // table for kind 6.
    const std::int32_t clubs = std::max<std::int32_t>(0, t.clubs.count - 2 * nations);
    std::int32_t first = 0, last = 0;  // the voters: a range of the club table
    switch (scope_.kind) {
    case 0: case 1: case 2: case 4: last = clubs; break;
    case 3: case 5: first = clubs; last = clubs + nations; break;
    case 6: last = t.clubs.count; break;
    default: break;
    }
    int j = 0;
    const int count = static_cast<int>(nominees_.size());
    for (std::int32_t id = first; id < last; ++id) {
        const CLUB* club = t.clubs.get(id);
        if (!club) continue;
        if (scope_.kind <= 3 && (!in_scope(scope_, *club) || human_managed(*club))) continue;
        // Favours high scores, as the list is sorted by score here. With three nominees j runs 0,
        // 1, 2 over the voters: two pick the top scorer and the third draws with random_number(2).
        const int pick = j <= 1 ? 0 : static_cast<int>(random_number(j));
        ++nominees_[static_cast<std::size_t>(pick)].votes;
        if (++j == count) j = 0;
    }
    // The sort is stable, so equal votes leave the higher score ahead.
    std::stable_sort(nominees_.begin(), nominees_.end(), [](const AWARD_NOMINEE& a, const AWARD_NOMINEE& b) { return a.votes > b.votes; });
    for (int i = 0; i < std::min(n, count); ++i)
        if (const STAFF* person = t.staff.get(nominees_[static_cast<std::size_t>(i)].staff_id)) out.push_back(person);
    return static_cast<int>(out.size());
}

void AWARD_SHORTLIST::describe(STATE_STREAM& stream)
{
    std::int16_t count = static_cast<std::int16_t>(nominees_.size());
    std::int16_t size = size_;
    stream.value(count);
    stream.value(size);
    if (!stream.ok()) return;
    if (stream.reading()) {
        // A count beyond the scope's size would run past the list.
        if (count < 0 || count > size_ || size != size_) {
            stream.fail("shortlist nominee count", count);
            return;
        }
        // Sized before the loop below, which fills the entries in place when reading.
        nominees_.assign(static_cast<std::size_t>(count), AWARD_NOMINEE{});
    }
    for (AWARD_NOMINEE& n : nominees_) stream.value(n);
    for (std::int16_t& v : votes_) stream.value(v);
    stream.value(decided_);
    if (!stream.reading()) return;
    for (const std::int16_t v : votes_)
        if (v < -1 || v >= count) {
            stream.fail("shortlist vote", v);
            return;
        }
    // The index refers to the manager's list of decided shortlists, which is not part of this
    // stream.
    registry_index_ = -1;
}
