// Bans: the ruling-body table, adding, merging, serving and removing bans, the world-ban list and the
// question every team picker asks.
#include "code/finance/discipline.h"

#include <algorithm>
#include <cstring>

#include "base/blob_list.h"
#include "base/file_llist.h"
#include "base/os.h"
#include "base/report.h"
#include "code/comp/key_nation.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/people_records.h"
#include "code/services/competitions.h"
#include "code/services/managers.h"
#include "code/services/ruling_bodies.h"
#include "code/services/service_slot.h"

namespace {

DATABASE_TABLES& db() { return database_tables(); }

const RULING_BODY_CALLS& bodies() { return service<RULING_BODY_CALLS>(); }

// An unknown nation id counts as not playable, so its national bodies are never made.
bool playable(std::int32_t nation_id)
{
    const NATION* nation = db().nations.get(nation_id);
    return nation && nation->selection_flags != 0;
}

// Gives -1 for an unknown nation, the same value that stands for no continent in a body's row.
std::int32_t continent_of(std::int32_t nation_id)
{
    const NATION* nation = db().nations.get(nation_id);
    return nation ? nation->continent : -1;
}

// The nation of each national body of the table (-1 for the International and continental bodies).
std::array<std::int32_t, ruling_body_count> body_nations()
{
    // Position is the body index, and body_kinds runs in the same order. Belgium fills 4 and 5,
    // with kinds 0 and 1 there, so a new body needs an entry at the same place in both tables.
    return {-1,       -1,      -1,       ARGENTINA, BELGIUM, BELGIUM, BRAZIL,  BRAZIL,  DENMARK, ENGLAND, FINLAND,
            FINLAND,  FRANCE,  GERMANY,  GERMANY,   HOLLAND, REPUBLIC_OF_IRELAND, ITALY, ITALY, JAPAN, JAPAN, NORWAY,
            NORWAY,   PORTUGAL, SCOTLAND, SCOTLAND, SPAIN,   SPAIN,   SWEDEN,  SWEDEN,  UNITED_STATES, POLAND, GREECE,
            CROATIA,  AUSTRALIA, -1,     NORTHERN_IRELAND, TURKEY, TURKEY, RUSSIA, WALES, -1, SOUTH_KOREA};
}

// The slot kind of each body: the second body of a nation is its cup body.
constexpr std::array<std::uint8_t, ruling_body_count> body_kinds = {
    3, 2, 2, 0, 0, 1, 0, 1, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 2, 0, 0, 1, 0, 0, 2, 0};

}  // namespace

// Nation decides first, so the entries of one nation lie together in the sorted list. A person of
// -1 matches anyone of the same nation: {-1, nation 3} against {5, nation 3} gives 0, while {-1,
// nation 3} against {5, nation 4} gives -1.
int compare_world_ban_entries(const WORLD_BAN_ENTRY& a, const WORLD_BAN_ENTRY& b)
{
    if (a.nation != b.nation) return a.nation < b.nation ? -1 : 1;
    if (a.person == -1 || b.person == -1 || a.person == b.person) return 0;
    return a.person < b.person ? -1 : 1;
}

DISCIPLINE& get_discipline()
{
    static DISCIPLINE manager;
    return manager;
}

DISCIPLINE::DISCIPLINE() = default;
DISCIPLINE::~DISCIPLINE() = default;

PERSON_DISCIPLINE DISCIPLINE::fresh_person()
{
    PERSON_DISCIPLINE record;
    // Filling with 0xFF makes every signed field -1 in one go: the slot bodies, the slot records
    // and both history links. The unsigned suspended_count would come out as 255, so it is set to
    // 0 afterwards.
    std::memset(&record, 0xFF, sizeof record);
    record.suspended_count = 0;
    return record;
}

void DISCIPLINE::reset()
{
    bodies().destroy_bodies();
    exists_.fill(false);
    for (auto& block : kept_blocks_) block.clear();
    bans_.clear();
    capacity_ = 0;
    world_bans_.clear();
    persons_.clear();
    suspended_.clear();
    // Drops only the file object; history() makes a new one when it is next asked for.
    history_.reset();
}

void DISCIPLINE::new_game()
{
    reset();
    // A person id is used directly as an index here, so there must be one record per staff row.
    // The clamp matters because a negative count cast to size_t would ask for an enormous vector.
    persons_.assign(static_cast<std::size_t>(std::max<std::int32_t>(0, db().staff.count)), fresh_person());
    create_ruling_bodies(nullptr);
}

FILE_LLIST& DISCIPLINE::history() const
{
    // Made on first use, so a game in which no ban has been served or looked up has no file object
    // yet.
    if (!history_) history_ = std::make_unique<FILE_LLIST>(get_data_path("ZEV_TEMP", ban_history_file), ban_history_record_size);
    return *history_;
}

void DISCIPLINE::fill_body_rows(std::array<RULING_BODY_ROW, ruling_body_count>& rows, std::array<bool, ruling_body_count>& exists)
{
    const std::array<std::int32_t, ruling_body_count> nations = body_nations();
    const std::int32_t continents[3] = {-1, EUROPE, SOUTH_AMERICA};
    for (int i = 0; i < ruling_body_count; ++i) {
        RULING_BODY_ROW& row = rows[static_cast<std::size_t>(i)];
        row.slot_kind = body_kinds[static_cast<std::size_t>(i)];
        row.nation = nations[static_cast<std::size_t>(i)];
        // Bodies 0 to 2 take the small table above, 35 and 41 are the other continental bodies,
        // and the rest inherit their nation's continent. Body 0 ends with neither nation nor
        // continent, which body_covers_club reads as covering everyone.
        row.continent = i < 3 ? continents[i] : i == 35 ? OCEANIA : i == 41 ? ASIA : continent_of(row.nation);
        // These four exist in every database. Body 35 depends on its continent being a key one,
        // and a national body on its nation being playable.
        if (i <= 2 || i == 41) exists[static_cast<std::size_t>(i)] = true;
        else if (i == 35) exists[static_cast<std::size_t>(i)] = is_key_continent(db().continents.get(OCEANIA)) != 0;
        else exists[static_cast<std::size_t>(i)] = playable(row.nation);
    }
}

// When given, the outer vector must have an entry for each body index, because it is indexed
// without a size check. An empty entry is treated like no saved block, and a body that does not
// exist has its entry ignored.
void DISCIPLINE::create_ruling_bodies(const std::vector<std::vector<std::uint8_t>>* blocks)
{
    bodies().destroy_bodies();
    fill_body_rows(rows_, exists_);
    static const std::vector<std::uint8_t> empty_block(6, 0);  // no records, no items
    for (int i = 0; i < ruling_body_count; ++i) {
        std::vector<std::uint8_t>& kept = kept_blocks_[static_cast<std::size_t>(i)];
        kept.clear();
        if (!exists_[static_cast<std::size_t>(i)]) continue;
        const std::vector<std::uint8_t>* block = blocks && !(*blocks)[static_cast<std::size_t>(i)].empty()
                                                     ? &(*blocks)[static_cast<std::size_t>(i)]
                                                     : &empty_block;
        // A block that no body accepted is held under its index, so its bytes are not lost.
        if (!bodies().create_body(i, block->data(), block->size())) kept = *block;
    }
}

bool DISCIPLINE::body_covers_club(int index, const CLUB* club) const
{
    if (!body_exists(index)) return false;
    const RULING_BODY_ROW& row = body_row(index);
    // Tested before the club itself, so body 0 also covers a null club or one without a nation.
    if (row.nation < 0 && row.continent < 0) return true;
    if (!club || club->nation < 0) return false;
    // Nation must be tested before continent: a national row also carries its nation's continent,
    // and by that alone it would cover the clubs of every neighbouring country.
    if (row.nation >= 0) return club->nation == row.nation;
    return continent_of(club->nation) == row.continent;
}

PERSON_DISCIPLINE* DISCIPLINE::get_person(std::int32_t person)
{
    if (person < 0 || person >= person_count()) return nullptr;
    return &persons_[static_cast<std::size_t>(person)];
}

BAN_RECORD* DISCIPLINE::get_ban(std::int16_t index)
{
    if (index < 0 || index >= ban_count()) return nullptr;
    return &bans_[static_cast<std::size_t>(index)];
}

// Turns a pointer back into the index the bodies store. The cast fits because add_ban stops
// growing the array at 32000, below the int16 maximum of 32767.
std::int16_t DISCIPLINE::index_of(const BAN_RECORD* ban) const
{
    if (!ban || bans_.empty() || ban < bans_.data() || ban >= bans_.data() + bans_.size()) return -1;
    return static_cast<std::int16_t>(ban - bans_.data());
}

BAN_RECORD* DISCIPLINE::add_ban(std::int32_t person, BAN_RECORD& incoming)
{
    // Slots are tried in order, and the first body where he already has a live ban takes the whole
    // incoming one. The function then returns that stored record, with nothing new stored or
    // registered.
    for (int slot = 0; slot < discipline_slot_count; ++slot) {
        const int body = incoming.bodies[slot];
        if (body == -1) continue;
        const std::int16_t held = bodies().get_ban_index(body, person);
        BAN_RECORD* existing = get_ban(held);
        // A freed record behind a held index counts as no ban.
        if (!existing || existing->is_free()) {
            incoming.flags = static_cast<std::uint8_t>(incoming.flags & ~ban_flag_further);
            continue;
        }
        // Merge into his ban at this body; the counts saturate below the time-ban mark.
        if (incoming.is_time_ban()) {
            const std::int32_t held_days = existing->days;
            const std::int32_t new_days = incoming.days;
            // Days add up to at most 32767: 32760 held plus 10 new gives 32767 instead of wrapping
            // negative. A negative new length adds nothing.
            existing->days = held_days == -1 ? incoming.days : static_cast<std::int16_t>(std::min(32767, held_days + std::max(0, new_days)));
        } else {
            // The cap keeps a long match ban from turning into a time ban: 250 + 10 is stored as
            // 254, since 255 is the mark that is_time_ban looks for.
            existing->matches = existing->matches == ban_time_mark
                                    ? incoming.matches
                                    : static_cast<std::uint8_t>(std::min<int>(ban_match_limit, existing->matches + incoming.matches));
        }
        existing->flags |= ban_flag_further;
        incoming.flags |= ban_flag_further;
        return existing;
    }

    const BAN_RECORD copy = incoming;  // the caller's record may lie in the array, which can move
    std::int16_t index = -1;
    // Freed places are reused, lowest index first, so the array grows only when every record is in
    // use.
    for (std::int16_t i = 0; i < ban_count(); ++i)
        if (bans_[static_cast<std::size_t>(i)].is_free()) {
            index = i;
            break;
        }
    if (index < 0) {
        if (ban_count() >= capacity_) {
            if (capacity_ >= ban_array_limit) {
                debug_text("DISCIPLINE::add_ban: the ban array is full (%d)", capacity_);
                REPORT_ERROR();
                return nullptr;
            }
            // From 0, steps of 100 land exactly on the limit of 32000. Reserving may move the
            // array, so pointers from get_ban or an earlier add_ban must not be kept across this
            // call.
            capacity_ = static_cast<std::int16_t>(capacity_ + 100);
            bans_.reserve(static_cast<std::size_t>(capacity_));
        }
        bans_.emplace_back();
        index = static_cast<std::int16_t>(ban_count() - 1);
    }
    BAN_RECORD& stored = bans_[static_cast<std::size_t>(index)];
    stored = copy;
    // Only the three defined flag bits are stored.
    stored.flags = static_cast<std::uint8_t>(copy.flags & 0x07);
    // Every named body gets the same index, so one record is shared and a match served at one body
    // counts for all of them.
    for (int slot = 0; slot < discipline_slot_count; ++slot)
        if (stored.bodies[slot] != -1) bodies().register_ban(stored.bodies[slot], person, index);
    // Slot 3 is the International one, so this ban also has to be in the world list that
    // remove_ban clears later.
    if (stored.bodies[3] != -1) add_world_ban(person);
    return &bans_[static_cast<std::size_t>(index)];
}

void DISCIPLINE::add_world_ban(std::int32_t person)
{
    const STAFF* staff = db().staff.get(person);
    // The nation is copied into the entry as it is now; a later change of nationality does not
    // move it.
    world_bans_.push_back(WORLD_BAN_ENTRY{person, staff ? staff->nation : -1});
    std::sort(world_bans_.begin(), world_bans_.end(),
              [](const WORLD_BAN_ENTRY& a, const WORLD_BAN_ENTRY& b) { return compare_world_ban_entries(a, b) < 0; });
}

void DISCIPLINE::remove_world_ban(std::int32_t person)
{
    const STAFF* staff = db().staff.get(person);
    const auto find = [&](std::int32_t nation) {
        return std::find_if(world_bans_.begin(), world_bans_.end(),
                            [&](const WORLD_BAN_ENTRY& e) { return e.person == person && e.nation == nation; });
    };
    auto found = find(staff ? staff->nation : -1);
    // The entry keeps the nation he had when banned. If that has since become his second
    // nationality, the first search misses and this one finds it.
    if (found == world_bans_.end() && staff && staff->second_nation >= 0) found = find(staff->second_nation);
    if (found == world_bans_.end()) {
        debug_text("DISCIPLINE::remove_ban: no world ban of person %d", person);
        REPORT_ERROR();
        return;
    }
    *found = world_bans_.back();
    world_bans_.pop_back();
    // Filling the gap with the last entry breaks the order by nation, so the list is sorted again.
    std::sort(world_bans_.begin(), world_bans_.end(),
              [](const WORLD_BAN_ENTRY& a, const WORLD_BAN_ENTRY& b) { return compare_world_ban_entries(a, b) < 0; });
}

// Frees the record in place instead of erasing it, because erasing would shift later bans and the
// bodies refer to bans by index.
void DISCIPLINE::remove_ban(std::int32_t person, std::int16_t index)
{
    BAN_RECORD* ban = get_ban(index);
    if (!ban || ban->is_free()) return;
    // Each body must let go of the index before the record is freed; add_ban may give the same
    // place to another person, and a leftover index would then point to that ban.
    for (int slot = 0; slot < discipline_slot_count; ++slot)
        if (ban->bodies[slot] != -1) bodies().unregister_ban(ban->bodies[slot], person);
    if (ban->bodies[3] != -1) remove_world_ban(person);
    // Both values together mean free: a match ban has days -1 but fewer than 255 matches, and a
    // time ban has 255 but a real day count.
    ban->matches = ban_time_mark;
    ban->days = -1;
}

bool DISCIPLINE::serve_ban(std::int32_t person, int body, bool match_played)
{
    const std::int16_t index = bodies().get_ban_index(body, person);
    BAN_RECORD* ban = get_ban(index);
    if (!ban || ban->is_free()) return false;
    const DATE today = game_state().today;
    const DATE start = ban->start;
    bool over = false;
    if (!ban->is_time_ban()) {
        // Matches before the start date do not count, and a call without a match played cannot
        // advance a match ban.
        if (today < start || !match_played) return false;
        if (ban->served < 255) ++ban->served;
        // For a ban of 3 matches, served goes from 2 to 3 on the third match and the ban ends
        // there.
        over = ban->served >= ban->matches;
    } else {
        const DATE end = start.add_days(ban->days);
        // The end day itself is already free: a 7-day ban from the 1st ends on the 8th.
        over = !(today < end);
    }
    if (!over) return false;
    if (PERSON_DISCIPLINE* record = get_person(person)) {
        // The links go through locals because the 29-byte records are packed and the fields may be
        // unaligned, as at offset 49 for person 1. The stored links also change only when the node
        // was added.
        std::int32_t first = record->history_first;
        std::int32_t last = record->history_last;
        if (history().add_node(&first, &last, ban) == 1) {
            record->history_first = first;
            record->history_last = last;
        }
    }
    // Comes after the history step, since remove_ban overwrites the matches and days that the
    // history should hold.
    remove_ban(person, index);
    return true;
}

bool DISCIPLINE::is_banned(const STAFF* person, std::int32_t comp, int matches_ahead, const FIXTURE* fixture)
{
    if (!person || person->id < 0 || person->id >= person_count()) return false;
    if (!service<COMPETITION_SERVICES>().comp_exists(comp)) return false;
    // The International body is asked first, with the flag true; if it bans him, the competition's
    // own body is not asked at all.
    bool banned = body_exists(0) && bodies().is_banned(0, *person, true, matches_ahead, fixture);
    if (!banned) {
        const int body = bodies().get_comp_body(comp);
        if (!body_exists(body) || !bodies().is_banned(body, *person, false, matches_ahead, fixture)) return false;
    }
    CLUB* club = db().clubs.get(person->club);
    if (club && service<MANAGER_SERVICES>().is_human_managed_club(*club, 0, 1, nullptr, 0)) {
        // Only the first matching place among the 20 is emptied, and this happens only for a
        // human-managed club.
        for (int place = 0; place < 20; ++place)
            if (club->selected_team[place] == person->id) {
                club->selected_team[place] = -1;
                break;
            }
    }
    return true;
}

bool DISCIPLINE::is_banned(const STAFF& person, std::int32_t comp) const
{
    // The manager is the one object of its kind: asking may end a run-out ban and clear a selection.
    return const_cast<DISCIPLINE*>(this)->is_banned(&person, comp, 1, nullptr);
}

bool DISCIPLINE::is_one_card_from_ban(const STAFF* person, std::int32_t comp) const
{
    if (!person || person->id < 0 || person->id >= person_count()) return false;
    if (!service<COMPETITION_SERVICES>().comp_exists(comp)) return false;
    // Only the competition's own body is asked here; unlike is_banned, body 0 is not consulted.
    const int body = bodies().get_comp_body(comp);
    return body_exists(body) && bodies().check_one_card_from_ban(body, person->id, comp);
}

std::int32_t DISCIPLINE::get_slot_value(std::int32_t person, int slot, int body) const
{
    if (person < 0 || person >= person_count() || slot < 0 || slot >= discipline_slot_count) return -1;
    const DISCIPLINE_SLOT value = persons_[static_cast<std::size_t>(person)].slots[slot];
    // A slot holds one body at a time, so a value belonging to another body reads as -1 rather
    // than being mistaken for this one's.
    return value.body == body ? value.record : -1;
}

void DISCIPLINE::set_slot_value(std::int32_t person, int slot, int body, std::int32_t value)
{
    PERSON_DISCIPLINE* record = get_person(person);
    if (!record || slot < 0 || slot >= discipline_slot_count) return;
    // Replaces whatever body held the slot; the caller has to deal with the old body's record
    // first if it still matters.
    record->slots[slot].body = static_cast<std::int8_t>(body);
    record->slots[slot].record = value;
}

SUSPENDED_SLOT* DISCIPLINE::find_suspended_ban(std::int32_t person, int slot)
{
    const PERSON_DISCIPLINE* record = get_person(person);
    // The count saves scanning the whole list for most people, but it must be kept in step with
    // the list: an entry not counted here is never found.
    if (!record || record->suspended_count < 1) return nullptr;
    for (SUSPENDED_SLOT& entry : suspended_)
        if (entry.person == person && entry.slot == slot) return &entry;
    return nullptr;
}

int DISCIPLINE::get_slot_status_text(const STAFF* person, int slot, char* text, int length) const
{
    if (!person || person->id < 0 || person->id >= person_count() || slot < 0 || slot >= discipline_slot_count) return 0;
    const int body = persons_[static_cast<std::size_t>(person->id)].slots[slot].body;
    // An empty slot holds body -1, which body_exists refuses, so the result is 0 and the text is
    // left untouched.
    if (!body_exists(body)) return 0;
    return bodies().get_status_text(body, *person, text, length);
}

std::unique_ptr<BLOB_LIST> DISCIPLINE::get_ban_history(std::int32_t person) const
{
    if (person < 0 || person >= person_count()) return nullptr;
    const PERSON_DISCIPLINE record = persons_[static_cast<std::size_t>(person)];
    // Either link below 0 means no history, and the caller gets null rather than an empty list.
    if (record.history_first < 0 || record.history_last < 0) return nullptr;
    return history().get_nodes(record.history_first, record.history_last);
}

void DISCIPLINE::delete_ban_history(const STAFF* person)
{
    if (!person || !db().players.get(person->player)) {
        FATAL_ERROR();
        return;
    }
    // Clearing this one link is enough for get_ban_history to return null; the nodes in the file
    // are not touched.
    if (PERSON_DISCIPLINE* record = get_person(person->id)) record->history_last = -1;
}
