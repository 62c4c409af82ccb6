/*
 * Owns the award sets, two rating collections and the files of past winners, and is reached by the
 * rest of the program through one global pointer. The constructor fills a fixed row of set slots
 * according to the nations in play, and an award is then addressed by its slot and its index
 * within the set. Fixtures and the daily update are passed on to the sets and the ratings. Saving
 * streams the sets and ratings into one archive member; loading reads them into a second manager
 * and moves them over only on success.
 */
#include "code/award/award_manager.h"

#include <cstring>

#include "base/blob_list.h"
#include "base/file_llist.h"
#include "base/os.h"
#include "base/report.h"
#include "base/state_stream.h"
#include "base/zip_file.h"
#include "code/award/award.h"
#include "code/award/award_shortlist.h"
#include "code/award/nation_awards.h"
#include "code/award/sets/england_awards.h"
#include "code/award/sets/table_awards.h"
#include "code/award/team_award.h"
#include "code/comp/fix_man.h"
#include "code/comp/key_nation.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"

namespace {

// A plain pointer that owns nothing: whoever creates the manager keeps it alive, and its
// destructor clears the pointer.
AWARD_MANAGER* running_award_manager = nullptr;

std::int32_t comp_nation(std::int32_t comp_id)
{
    const CLUB_COMP* record = database_tables().comps.get(comp_id);
    return record ? record->nation : -1;
}

bool nation_in_play(std::int32_t nation)
{
    const NATION* record = database_tables().nations.get(nation);
    return record && record->selection_flags != 0;
}

// Some active entry of the playable nations' table is a nation of Europe.
bool europe_in_play()
{
    if (EUROPE < 0) return false;
    for (int i = 0; i < key_nation_total; ++i) {
        const KEY_NATION& entry = get_key_nation(i);
        if (entry.nation && entry.is_active() && entry.nation->continent == EUROPE) return true;
    }
    return false;
}

}  // namespace

AWARD_MANAGER* get_award_manager() { return running_award_manager; }
void set_award_manager(AWARD_MANAGER* manager) { running_award_manager = manager; }

// The fixture plays no part here; the player's current reputation must be strictly above 2000.
bool is_season_rating_player(const STAFF& person, const FIXTURE&)
{
    const PLAYER* player = database_tables().players.get(person.player);
    return player && player->current_reputation > 2000;
}

bool is_calendar_rating_player(const STAFF& person, const FIXTURE& fixture)
{
    const std::int32_t comp = comp_nation(fixture.comp_id);
    const std::int32_t nation = person.nation;
    // Each id is tested for >= 0 first, since a person without a nation or an unknown competition
    // may give -1 and would otherwise match a nation missing from the database. Denmark counts by
    // the player's nation, Belgium and Holland by the competition's, France and Sweden by either.
    return (DENMARK >= 0 && nation == DENMARK) || (BELGIUM >= 0 && comp == BELGIUM) ||
           (FRANCE >= 0 && (nation == FRANCE || comp == FRANCE)) || (HOLLAND >= 0 && comp == HOLLAND) ||
           (SWEDEN >= 0 && (nation == SWEDEN || comp == SWEDEN));
}

AWARD_MANAGER::AWARD_MANAGER()
{
    past_year_awards_ = std::make_unique<FILE_LLIST>(get_data_path("ZEV_TEMP", past_year_awards_file_name),
                                                     static_cast<std::int32_t>(sizeof(YEAR_AWARD_HISTORY)));
    past_team_awards_ = std::make_unique<FILE_LLIST>(get_data_path("ZEV_TEMP", past_team_awards_file_name),
                                                     static_cast<std::int32_t>(sizeof(TEAM_AWARD_RECORD)));
    create_award_sets();
}

AWARD_MANAGER::~AWARD_MANAGER()
{
    // Only the running manager clears the pointer, so destroying the temporary one made in
    // read_member() leaves the running one in place.
    if (running_award_manager == this) running_award_manager = nullptr;
}

int AWARD_MANAGER::add_shortlist(AWARD_SHORTLIST* shortlist)
{
    shortlists_.push_back(shortlist);
    return static_cast<int>(shortlists_.size()) - 1;
}

// Each human manager's slot holds one invitation, so a new one replaces the last. A null nominee
// is stored as -1.
void AWARD_MANAGER::set_vote_invitation(const STAFF& manager, const STAFF* nominee, int set_index, int award_index)
{
    const int slot = human_vote_slot(manager);
    if (slot < 0) {
        REPORT_ERROR();
        return;
    }
    invitations_[static_cast<std::size_t>(slot)] = VOTE_INVITATION{nominee ? nominee->id : -1, set_index, award_index};
}

// The award comes back only when the person is the nominee in the manager's slot. A null manager
// is an ordinary miss, while a manager without a slot is reported as an error.
AWARD* AWARD_MANAGER::get_vote_invitation(const STAFF* manager, const STAFF& person) const
{
    if (!manager) return nullptr;
    const int slot = human_vote_slot(*manager);
    if (slot < 0) {
        REPORT_ERROR();
        return nullptr;
    }
    const VOTE_INVITATION& v = invitations_[static_cast<std::size_t>(slot)];
    return v.nominee == person.id ? get_award(v.set_index, v.award_index) : nullptr;
}

void AWARD_MANAGER::create_award_sets()
{
    // The shortlists are held here as plain pointers, so the list is emptied before the sets are
    // destroyed.
    shortlists_.clear();
    for (auto& s : sets_) s.reset();
    const std::span<const AWARD_SET_PLACE> places = award_set_places();
    // A place's position in the table is also its slot and set index, so a set that is not built
    // leaves its slot null instead of shifting the later ones.
    for (std::size_t i = 0; i < places.size() && i < sets_.size(); ++i) {
        if (static_cast<int>(i) == england_award_set) {
            if (ENGLAND >= 0 && nation_in_play(ENGLAND)) sets_[i] = std::make_unique<ENGLAND_AWARDS>(england_award_set, ENGLAND);
            continue;
        }
        const AWARD_SET_PLACE& place = places[i];
        // The old variant where the database lacks the award the current one needs.
        const AWARD_SET_TABLE* table = place.old && award_definition_by_name(place.needs) < 0 ? place.old : place.current;
        if (!table) continue;
        std::int32_t nation = -1;
        // A table that names a nation needs it found and in play, and a continental one needs
        // Europe in play. Any other table is built unconditionally, with nation -1.
        if (table->nation) {
            nation = nation_by_name(table->nation);
            if (nation < 0 || !nation_in_play(nation)) continue;
        } else if (table->scope == award_scope_continent && !europe_in_play()) {
            continue;
        }
        sets_[i] = std::make_unique<TABLE_AWARDS>(*table, nation);
    }
}

// Null means either an index out of range or a slot whose set was not built, so callers must test
// the result.
NATION_AWARDS* AWARD_MANAGER::set(int index) const
{
    return index >= 0 && index < award_set_count ? sets_[static_cast<std::size_t>(index)].get() : nullptr;
}

AWARD* AWARD_MANAGER::get_award(int set_index, int award_index) const
{
    const NATION_AWARDS* s = set(set_index);
    return s ? s->award(award_index) : nullptr;
}

void AWARD_MANAGER::daily_update(const DATE& today)
{
    for (auto& s : sets_)
        if (s) s->daily_update(today);
    season_ratings_.daily_update(today);
    calendar_ratings_.daily_update(today);
}

void AWARD_MANAGER::process_fixture(const FIXTURE& fixture, const MATCH_STATS_BLOCK& stats)
{
    // Fixtures of kind 1 count for neither the sets nor the ratings.
    if (fixture.kind == 1) return;
    const std::int32_t nation = comp_nation(fixture.comp_id);
    for (auto& s : sets_)
        if (s && s->nation() == nation) {
            // Only the first set with the competition's nation gets the match. A competition
            // without a nation yields -1, which matches the first set whose nation() is also -1.
            s->process_fixture(fixture, stats);
            break;
        }
    season_ratings_.process_fixture(fixture, stats, is_season_rating_player);
    calendar_ratings_.process_fixture(fixture, stats, is_calendar_rating_player);
}

// The chain's ends belong to the calling award and are passed by pointer to the file list along
// with the record. Without a file the result is 0.
int AWARD_MANAGER::add_year_history(const YEAR_AWARD_HISTORY& record, std::int32_t* first, std::int32_t* last)
{
    return past_year_awards_ ? past_year_awards_->add_node(first, last, &record) : 0;
}

std::unique_ptr<BLOB_LIST> AWARD_MANAGER::get_year_history(std::int32_t first, std::int32_t last) const
{
    return past_year_awards_ ? past_year_awards_->get_nodes(first, last) : nullptr;
}

int AWARD_MANAGER::add_team_history(const TEAM_AWARD_RECORD& record, std::int32_t* first, std::int32_t* last)
{
    return past_team_awards_ ? past_team_awards_->add_node(first, last, &record) : 0;
}

std::unique_ptr<BLOB_LIST> AWARD_MANAGER::get_team_history(std::int32_t first, std::int32_t last) const
{
    return past_team_awards_ ? past_team_awards_->get_nodes(first, last) : nullptr;
}

NATION_AWARDS* AWARD_MANAGER::find_set_by_nation(std::int32_t nation) const
{
    if (nation < 0) {
        REPORT_ERROR();
        return nullptr;
    }
    // The scope is checked as well as the nation, so a set of another scope is never returned.
    for (const auto& s : sets_)
        if (s && s->scope() == award_scope_nation && s->nation() == nation) return s.get();
    return nullptr;
}

AWARD* AWARD_MANAGER::find_award(std::int32_t definition) const
{
    for (const auto& s : sets_)
        for (int i = 0; s && i < s->count(); ++i)
            if (AWARD* a = s->award(i); a && a->definition_id() == definition) return a;
    return nullptr;
}

AWARD* AWARD_MANAGER::find_award_by_comp(std::int32_t comp) const
{
    for (const auto& s : sets_)
        for (int i = 0; s && i < s->count(); ++i)
            if (AWARD* a = s->award(i); a && a->competition_id() >= 0 && a->competition_id() == comp) return a;
    return nullptr;
}

// The sets follow one another in slot order and an empty slot leaves no mark, so a block can be
// read back only by a manager with the same slots filled.
void AWARD_MANAGER::describe(STATE_STREAM& stream)
{
    for (auto& s : sets_)
        if (s) s->describe(stream);
    season_ratings_.describe(stream);
    calendar_ratings_.describe(stream);
}

std::vector<std::uint8_t> AWARD_MANAGER::write_member()
{
    STATE_STREAM out;
    describe(out);
    if (!out.ok()) debug_text("AWARD_MANAGER::save_to_disk() : %s", out.error().c_str());
    return out.take();
}

bool AWARD_MANAGER::read_member(std::span<const std::uint8_t> bytes)
{
    // The sets are built afresh for this database and read their blocks; only a whole member replaces ours.
    AWARD_MANAGER fresh_parts;
    STATE_STREAM in(bytes, awards_member);
    fresh_parts.describe(in);
    // Bytes left over count as a failure too, which catches a member whose blocks do not line up
    // with the sets built here.
    in.expect_end();
    if (!in.ok()) {
        debug_text("AWARD_MANAGER::load_from_disk() : %s", in.error().c_str());
        REPORT_ERROR();
        return false;
    }
    sets_ = std::move(fresh_parts.sets_);
    // These pointers were registered for the sets just replaced, so they must not outlive them.
    shortlists_.clear();
    season_ratings_ = std::move(fresh_parts.season_ratings_);
    calendar_ratings_ = std::move(fresh_parts.calendar_ratings_);
    return true;
}

int AWARD_MANAGER::save_to_disk(ZIP_ARCHIVE& archive)
{
    const std::vector<std::uint8_t> bytes = write_member();
    return write_saved_game_member(archive, awards_member, bytes.data(), bytes.size(), "AWARD_MANAGER::save_to_disk");
}

int AWARD_MANAGER::load_from_disk(ZIP_ARCHIVE& archive)
{
    std::vector<std::uint8_t> bytes;
    // The limit is 64 MiB (67,108,864 bytes) for the unpacked member.
    constexpr std::size_t limit = 64u << 20;
    if (!read_saved_game_member(archive, awards_member, limit, bytes, "AWARD_MANAGER::load_from_disk")) return 0;
    if (bytes.size() > limit) return 0;
    return read_member(bytes) ? 1 : 0;
}

int award_nomination_count(std::int32_t set_index, std::int32_t award_index)
{
    const AWARD_MANAGER* manager = get_award_manager();
    const AWARD* award = manager ? manager->get_award(set_index, award_index) : nullptr;
    // The kind must be checked before the cast below, as only a year award has a shortlist. A
    // missing manager, award or shortlist gives 0.
    if (!award || award->kind() != AWARD_KIND::year) return 0;
    const AWARD_SHORTLIST* shortlist = static_cast<const YEAR_AWARD*>(award)->shortlist();
    return shortlist ? static_cast<int>(shortlist->nominees().size()) : 0;
}

std::int32_t first_award_definition(std::int32_t nation)
{
    const AWARD_MANAGER* manager = get_award_manager();
    if (!manager) return -1;
    // The negative values -1, -2 and -3 choose slots 0, 1 and 2; a nation id instead searches the
    // sets of national scope. Anything below -3 finds no set and ends in -1.
    const NATION_AWARDS* set = nation == -1 ? manager->set(0) : nation == -2 ? manager->set(1) : nation == -3 ? manager->set(2) : nullptr;
    if (nation >= 0) {
        for (int i = 0; i < award_set_count && !set; ++i)
            if (const NATION_AWARDS* s = manager->set(i); s && s->scope() == award_scope_nation && s->nation() == nation) set = s;
    }
    // Null awards are passed over, so the answer comes from the first award present, not
    // necessarily index 0.
    for (int i = 0; set && i < set->count(); ++i)
        if (const AWARD* a = set->award(i)) return a->definition_id();
    return -1;
}
