/*
 * Keeps a knowledge level and a refresh date per person for up to sixteen human managers, and
 * answers how well a manager sees somebody. A manager's records are indexed by person id and first
 * graded from his relations; later, daily updates let stale levels fall and lift them to a floor,
 * while scouting and matches raise them. Reading a level puts his present club, national side and
 * affiliate ties ahead of the stored value. Saving and loading share one stream description, and a
 * failed load rebuilds the active humans. The staff table must be in place first, since its size
 * fixes both records and slots.
 */
#include "code/scouting/fog_of_war.h"

#include <new>

#include "base/langlib.h"
#include "base/random.h"
#include "base/report.h"
#include "base/state_stream.h"
#include "base/zip_archive.h"
#include "base/zip_file.h"
#include "code/comp/fix_man.h"
#include "code/database/attributes.h"
#include "code/database/game_state.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/services/contracts.h"
#include "code/services/managers.h"
#include "code/services/match_stats_block.h"
#include "code/services/people.h"
#include "code/services/progress_line.h"
#include "code/services/service_slot.h"

namespace {

constexpr const char* member_name = "fog.dat";
constexpr std::uint8_t fully_known = 3;

DATABASE_TABLES& db() { return database_tables(); }
std::int32_t person_count() { return db().staff.size(); }

// The owner is a function-local static, so it is constructed on first use whatever the
// initialisation order of other globals. It holds null until create_fog_of_war_manager() fills it.
std::unique_ptr<FOG_OF_WAR_MANAGER>& manager_slot()
{
    static std::unique_ptr<FOG_OF_WAR_MANAGER> manager;
    return manager;
}

// The reputations the rules read: the player record's, else the non-player record's; none passes no test.
struct REPUTATIONS {
    bool known = false;
    int current = 0;
    int world = 0;
};

// A person with both records is judged as a player, and his non-player reputations are not read.
REPUTATIONS reputations_of(const STAFF& person)
{
    if (const PLAYER* player = db().players.get(person.player)) return {true, player->current_reputation, player->world_reputation};
    if (const NON_PLAYER* staff = db().non_players.get(person.non_player))
        return {true, staff->current_reputation, staff->world_reputation};
    return {};
}

// National sides go through here too: their ids index the clubs table like any club's. An unknown
// club gives no_link, which callers must rule out before comparing two results.
std::int32_t nation_of_club(std::int32_t club)
{
    const CLUB* record = db().clubs.get(club);
    return record ? record->nation : no_link;
}

// Two clubs that both lack a division do not count as sharing one, hence the no_link test before
// the comparison.
bool same_division(const STAFF& manager, const STAFF& person)
{
    const CLUB* a = db().clubs.get(manager.club);
    const CLUB* b = db().clubs.get(person.club);
    return a && b && a->division != no_link && a->division == b->division;
}

std::int32_t affiliated_club_of(std::int32_t club)
{
    CLUB* record = db().clubs.get(club);
    // A club flagged with no partner has none: get_affiliated_club would answer so before looking at the pairs.
    if (!record || record->has_affiliated_club == 0) return no_link;
    int is_parent = 0;
    const CLUB* partner = get_affiliated_club(record, &is_parent, 1);
    return partner ? partner->id : no_link;
}

// The contract may name another club than person.club, so the floor and the knowledge level test
// both.
std::int32_t contract_club(const STAFF& person)
{
    const STAFF_CONTRACT* contract = service<CONTRACT_MANAGER_SERVICES>().get_contract(person);
    return contract ? contract->club : no_link;
}

// Whether his caps for a nation of that standing, or his world reputation, make him known everywhere.
bool famous(const STAFF& person, const REPUTATIONS& r)
{
    // Without a nation record the answer is false even for a world reputation above 5250.
    const NATION* nation = db().nations.get(person.nation);
    if (!nation) return false;
    if ((nation->reputation / 10) * person.international_caps > 8.5) return true;
    return r.known && r.world > 5250;
}

// The years since the person played for the manager's club (0 now, -1 never, or the manager has no club).
int years_at_club(const STAFF& manager, const STAFF& person)
{
    if (manager.club == no_link) return -1;
    // A present member is answered here, so the statistics service is asked only about past clubs.
    if (person.club == manager.club) return 0;
    return service<PLAYER_STATS_SERVICES>().years_since_at_club(person, manager.club);
}

// What the daily floor reads of the manager, worked out once per update rather than once per person.
struct FLOOR_MANAGER {
    explicit FLOOR_MANAGER(const STAFF& m)
        : club(m.club), national_side(m.national_side), nation(m.nation), club_nation(nation_of_club(m.club))
    {
        const CLUB* record = db().clubs.get(m.club);
        division = record ? record->division : no_link;
    }
    std::int32_t club;
    std::int32_t national_side;
    std::int32_t nation;
    std::int32_t club_nation;
    std::int32_t division;
};

// The tests run from the strongest tie to the weakest and the first match wins. For example, a
// 25-year-old of current reputation 3000 at a club in the country of the manager's club gets 1, at
// reputation 4300 he gets 2, and in the manager's own division he gets 2 either way.
int minimum_level(const FLOOR_MANAGER& m, const STAFF& p)
{
    // Both sides may hold no_link, so the person's link is tested first; otherwise a manager
    // without a club would fully know everyone without one.
    if (p.club != no_link && p.club == m.club) return 3;
    if (p.national_side != no_link && p.national_side == m.national_side) return 3;
    const REPUTATIONS r = reputations_of(p);
    if (famous(p, r)) return 3;
    if (m.club != no_link) {
        const std::int32_t contracted = contract_club(p);
        if (contracted == m.club || affiliated_club_of(p.club) == m.club || affiliated_club_of(contracted) == m.club)
            return 3;
    }
    const CLUB* club = db().clubs.get(p.club);
    if (club && m.division != no_link && club->division == m.division) return 2;
    const bool reputed = r.known && r.current > 4250;
    // A person without a club has no country here and can pass only the nationality test below.
    const std::int32_t country = club ? club->nation : no_link;
    if (m.club != no_link && country != no_link && country == m.club_nation) {
        if (reputed) return 2;
        if (p.age >= 22) return 1;
    }
    if (p.nation != no_link && (p.nation == m.nation || p.nation == m.club_nation)) {
        if (reputed) return 2;
        if (p.age >= 22) return 1;
    }
    // Playing in the manager's home country is the weakest tie: it needs the reputation and still
    // gives only 1.
    if (country != no_link && country == m.nation && reputed) return 1;
    return 0;
}

}  // namespace

bool attribute_masking_on() { return game_state().fog_of_war_option != 0; }

FOG_OF_WAR::FOG_OF_WAR(const STAFF* manager) : manager_(manager)
{
    const std::int32_t count = person_count();
    // Every record starts zeroed at level 0. Without a manager they stay so, and describe() reads
    // over them; the size set here is the number of records it expects.
    records_.assign(static_cast<std::size_t>(count), FOG_OF_WAR_RECORD{});
    if (!manager) return;
    char text[100];
    format_message(text, "Initialising game data");
    const PROGRESS_LINE_CALLS& progress = service<PROGRESS_LINE_CALLS>();
    progress.show_progress(text, 0, count);
    const DATE today = game_state().today;
    for (std::int32_t id = 0; id < count; ++id) {
        FOG_OF_WAR_RECORD& record = records_[static_cast<std::size_t>(id)];
        // Each person gets the same date, so knowledge that is not refreshed starts to decay on
        // the same day for all of them.
        record.refreshed = today;
        record.level = static_cast<std::uint8_t>(get_initial_level(*manager, db().staff[id]));
        if (id % 1000 == 0) progress.show_progress(text, id, count);
    }
    progress.show_progress(text, count, count);
}

// One routine serves both directions. The id goes through a local copy, so writing leaves the
// manager untouched and a refused read does not install one.
void FOG_OF_WAR::describe(STATE_STREAM& s, std::int32_t expected_id)
{
    std::int32_t id = manager_ ? manager_->id : -1;
    s.number(id);
    // The id must be in the table and belong to the slot being read, otherwise one human's
    // knowledge would be attached to another.
    if (s.reading() && s.ok() && (id < 0 || id >= person_count() || id != expected_id)) s.fail("manager id", id);
    s.records(records_, records_.size(), "knowledge records");
    if (!s.reading() || !s.ok()) return;
    for (const FOG_OF_WAR_RECORD& record : records_)
        if (record.level > fully_known) return s.fail("knowledge level", record.level);
    // The manager is set last, after the id and all the levels have passed.
    manager_ = db().staff.get(id);
}

// Grades a new manager's knowledge, first match wins. It is more generous than the daily floor: a
// player of the same division aged 20 or more starts at 3, while the floor holds him only at 2.
// Anyone without a player record is fully known at once.
int FOG_OF_WAR::get_initial_level(const STAFF& m, const STAFF& p)
{
    if (!db().players.get(p.player)) return 3;
    if (p.national_side != no_link && p.national_side == m.national_side) return 3;
    const REPUTATIONS r = reputations_of(p);
    if (famous(p, r)) return 3;
    if (same_division(m, p) && p.age >= 20) return 3;
    const int years = years_at_club(m, p);
    if (m.club != no_link && (years == 0 || years == 1)) return 3;
    const std::int32_t country = nation_of_club(p.club);
    // The age limit depends on how close the tie is. A 23-year-old of reputation 3000 who never
    // played for the club gets 2 under graded(22) but 1 under graded(24). Years 0 and 1 have
    // already returned 3, so the years test here matters only for 2.
    const auto graded = [&](int older) {
        if (r.known && r.current > 4250) return 3;
        if (p.age >= older) return 2;
        if (years >= 0 && years <= 2) return 2;
        return 1;
    };
    if (country != no_link &&
        (country == nation_of_club(m.club) || country == nation_of_club(m.national_side)))
        return graded(22);
    if (country != no_link && country == m.nation) return graded(24);
    if (p.nation != no_link && (p.nation == m.nation || p.nation == nation_of_club(m.club))) return graded(24);
    // The manager of a national side whose nation has fewer than 1000 players knows its nationals
    // at level 1 when no closer tie applied.
    const std::int32_t side_nation = nation_of_club(m.national_side);
    const NATION* nation = db().nations.get(side_nation);
    return nation && nation->player_count < 1000 && side_nation == p.nation ? 1 : 0;
}

int FOG_OF_WAR::get_minimum_level(const STAFF& m, const STAFF& p) { return minimum_level(FLOOR_MANAGER(m), p); }

// Decay comes before the floor, so somebody whose tie still holds drops and is lifted again in the
// same pass. A level 2 last refreshed 541 days ago becomes 1, dated today; with a floor of 2 it
// ends the day at 2.
void FOG_OF_WAR::daily_update()
{
    if (!manager_) return;
    const DATE today = game_state().today;
    // The records keep the size they were built with, so the smaller of the two counts bounds the
    // loop if the table has changed since.
    const std::int32_t count = std::min<std::int32_t>(person_count(), static_cast<std::int32_t>(records_.size()));
    const FLOOR_MANAGER manager(*manager_);
    const auto& staff = db().staff;
    for (std::int32_t id = 0; id < count; ++id) {
        FOG_OF_WAR_RECORD& record = records_[static_cast<std::size_t>(id)];
        std::uint8_t level = record.level;
        // Level 0 is left out because the level is unsigned and would wrap to 255. Renewing the
        // date makes the next step down wait its full term again.
        if (level != 0 && today.days_since(record.refreshed) > fog_decay_days) {
            record.refreshed = today;
            record.level = --level;
        }
        // A fully known person needs no floor.
        if (level >= fully_known) continue;
        const int floor = minimum_level(manager, staff[id]);
        // The floor raises only the level and leaves the date alone, because it is a standing tie
        // and not fresh knowledge.
        if (level < floor) record.level = static_cast<std::uint8_t>(floor);
    }
}

int FOG_OF_WAR::get_knowledge_level(const STAFF* p) const
{
    if (!p || !manager_) return 0;
    // Generated squad fillers have ids from the staff count on, so they leave here as fully known
    // before the records are indexed.
    if (p->id < 0 || p->id >= person_count() || p->id >= static_cast<std::int32_t>(records_.size()) ||
        !attribute_masking_on())
        return 3;
    const STAFF& m = *manager_;
    // These ties are read live and not stored, so a new signing is fully known at once, without
    // waiting for the next daily update.
    if (m.club != no_link && (p->club == m.club || contract_club(*p) == m.club)) return 3;
    if (p->national_side != no_link && p->national_side == m.national_side) return 3;
    if (p->club != no_link && m.club != no_link && affiliated_club_of(p->club) == m.club) return 3;
    return records_[static_cast<std::size_t>(p->id)].level;
}

// A scout without a non-player record counts like no scout at all and makes the person fully
// known.
void FOG_OF_WAR::scout_person(const STAFF* p, const STAFF* scout)
{
    if (!p || p->id < 0 || p->id >= person_count() || p->id >= static_cast<std::int32_t>(records_.size())) return;
    FOG_OF_WAR_RECORD& record = records_[static_cast<std::size_t>(p->id)];
    // The date is renewed before the early return below, so watching a fully known person still
    // puts off his decay.
    record.refreshed = game_state().today;
    const NON_PLAYER* judge = scout ? db().non_players.get(scout->non_player) : nullptr;
    if (!judge) {
        record.level = fully_known;
        return;
    }
    if (record.level >= fully_known) return;
    const int j = scale_non_player_attribute(*judge, judge->judging_ability);
    const int r = random_number(j);
    // From level 0 a judge scaled to 10 who draws 4 gives 2, a draw of 6 gives 3, and a draw of 0
    // gives only 1. At 15 or better a draw of 0 still gives 2. Anyone already at 1 or 2 becomes
    // fully known unless the weaker judge draws 0.
    if (j >= 15 || r != 0) {
        if (record.level == 0) record.level = r >= 6 ? 3 : 2;
        else record.level = fully_known;
    } else {
        // The level is at most 2 here, so the step cannot pass 3.
        ++record.level;
    }
}

// The humans occupy the last sixteen staff records, counted backwards. With 1000 persons, id 999
// is slot 0, id 984 is slot 15, and 983 or 1000 gives -1.
int FOG_OF_WAR_MANAGER::slot_of(std::int32_t id)
{
    const int slot = person_count() - 1 - id;
    return slot >= 0 && slot < fog_slots ? slot : -1;
}

void FOG_OF_WAR_MANAGER::build_active_slots()
{
    if (!attribute_masking_on()) return;
    for (int s = 0; s < fog_slots; ++s) {
        const STAFF* human = db().staff.get(person_count() - 1 - s);
        // Only empty slots are filled, so calling this again keeps the knowledge already gathered.
        if (human && human->kind == 1 && !slots_[static_cast<std::size_t>(s)])
            slots_[static_cast<std::size_t>(s)] = std::make_unique<FOG_OF_WAR>(human);
    }
}

void FOG_OF_WAR_MANAGER::daily_update()
{
    for (const std::unique_ptr<FOG_OF_WAR>& fog : slots_)
        if (fog) fog->daily_update();
}

// Ties still apply afterwards: the next daily update can lift the person to his floor again.
void FOG_OF_WAR_MANAGER::forget_person(const STAFF* person)
{
    if (!person || person->id < 0 || person->id >= person_count() || !attribute_masking_on()) return;
    for (const std::unique_ptr<FOG_OF_WAR>& fog : slots_)
        if (fog && fog->manager() && person->id < static_cast<std::int32_t>(fog->records().size()))
            fog->records()[static_cast<std::size_t>(person->id)].level = 0;
}

void FOG_OF_WAR_MANAGER::add_manager(const STAFF* manager)
{
    const int slot = manager ? slot_of(manager->id) : -1;
    if (slot < 0) {
        REPORT_ERROR();
        return;
    }
    slots_[static_cast<std::size_t>(slot)] = std::make_unique<FOG_OF_WAR>(manager);
}

FOG_OF_WAR* FOG_OF_WAR_MANAGER::get_fog_of_war(const STAFF* manager) const
{
    const int slot = manager ? slot_of(manager->id) : -1;
    return slot < 0 ? nullptr : slots_[static_cast<std::size_t>(slot)].get();
}

void FOG_OF_WAR_MANAGER::process_match(const FIXTURE& fixture, const MATCH_STATS_BLOCK& block)
{
    const MANAGER_SERVICES& managers = service<MANAGER_SERVICES>();
    const MATCH_STATS_VIEW view(block);
    // Offset of the substitute-on minute in a player line (-1: he did not come on).
    constexpr std::size_t minute_on = 50;
    // Takes the learning club and the side it faced, 0 for home and 1 for away. A club not run by
    // a human, or a manager without kept knowledge, learns nothing.
    const auto learn = [&](std::int32_t club_id, int other_side) {
        const CLUB* club = db().clubs.get(club_id);
        if (!club || !managers.is_human_managed_club(*club, 0, 1, nullptr, 0)) return;
        FOG_OF_WAR* fog = get_fog_of_war(db().staff.get(club->manager));
        if (!fog) return;
        for (int row = 0; row < match_player_lines; ++row) {
            const std::int32_t person = view.line_staff(other_side, row);
            if (person == -1 || view.line_player(other_side, row) == -1) continue;
            if (row >= 11 && view.line_minute(other_side, row, minute_on) == -1) continue;
            // Fillers can appear in a match line, but their ids lie beyond the real staff and have
            // no record to raise.
            if (person < 0 || person >= person_count()) continue;
            fog->scout_person(&db().staff[person], nullptr);
        }
    };
    // The away side learns the home side first.
    learn(fixture.away_id, 0);
    learn(fixture.home_id, 1);
}

// An empty result means failure. It cannot be confused with masking being off, which still writes
// its one byte.
std::vector<std::uint8_t> FOG_OF_WAR_MANAGER::write_member() const
{
    STATE_STREAM s;
    const std::uint8_t masking = attribute_masking_on() ? 1 : 0;
    s.value(masking);
    if (!masking) return s.take();
    for (int slot = 0; slot < fog_slots; ++slot) {
        FOG_OF_WAR* fog = slots_[static_cast<std::size_t>(slot)].get();
        // The reader sizes its records by the person count, so any other number of records would
        // shift everything that follows.
        const bool whole = fog && fog->manager() && fog->records().size() == static_cast<std::size_t>(person_count());
        if (fog && !whole) {
            // A slot that cannot be written whole fails the save rather than writing a member that loads wrong.
            debug_text("FOG_OF_WAR_MANAGER::save_to_disk: slot %d cannot be written", slot);
            REPORT_ERROR();
            return {};
        }
        const std::int32_t marker = fog ? 1 : 0;
        s.value(marker);
        if (fog) fog->describe(s, person_count() - 1 - slot);
    }
    return s.take();
}

bool FOG_OF_WAR_MANAGER::read_member(std::span<const std::uint8_t> bytes)
{
    for (std::unique_ptr<FOG_OF_WAR>& fog : slots_) fog.reset();
    STATE_STREAM s(bytes, member_name);
    std::uint8_t masking = 0;
    s.ranged(masking, std::uint8_t{0}, std::uint8_t{1}, "attribute masking");
    // The switch is set before the slots are read and stays set if they are refused, so the
    // rebuild in load_from_disk() follows the saved setting.
    if (s.ok()) game_state().fog_of_war_option = masking;
    // The slots are read into a local array and moved over only once the whole member, its end
    // included, has been accepted, so no half-read set is ever in use.
    std::array<std::unique_ptr<FOG_OF_WAR>, fog_slots> read;
    if (s.ok() && masking)
        for (int slot = 0; slot < fog_slots && s.ok(); ++slot) {
            std::int32_t marker = 0;
            s.value(marker);
            if (!s.ok() || marker == 0) continue;
            auto fog = std::make_unique<FOG_OF_WAR>(nullptr);
            fog->describe(s, person_count() - 1 - slot);
            read[static_cast<std::size_t>(slot)] = std::move(fog);
        }
    s.expect_end();
    if (!s.ok()) {
        debug_text("FOG_OF_WAR_MANAGER::load_from_disk: fog.dat refused: %s", s.error().c_str());
        REPORT_ERROR();
        return false;
    }
    slots_ = std::move(read);
    return true;
}

int FOG_OF_WAR_MANAGER::save_to_disk(ZIP_ARCHIVE& archive) const
{
    const std::vector<std::uint8_t> bytes = write_member();
    if (bytes.empty()) return 0;
    return write_saved_game_member(archive, member_name, bytes.data(), bytes.size(), "FOG_OF_WAR_MANAGER::save_to_disk");
}

int FOG_OF_WAR_MANAGER::load_from_disk(ZIP_ARCHIVE& archive, std::int32_t version)
{
    // Only the size of the version counts; its sign is dropped before the comparison.
    const std::int32_t magnitude = version < 0 ? -version : version;
    // A save of a game that kept no fog of war yet (an older one, or one written before the fog was kept)
    // has no member: the active humans start afresh, the switch unchanged.
    if (magnitude < first_version_with_fog || !archive.has_member(member_name)) {
        build_active_slots();
        return 1;
    }
    // The largest member: the byte and 16 whole slots.
    const std::size_t largest = 1 + fog_slots * (8 + static_cast<std::size_t>(person_count()) * sizeof(FOG_OF_WAR_RECORD));
    std::vector<std::uint8_t> bytes;
    const bool read = read_saved_game_member(archive, member_name, largest, bytes, "FOG_OF_WAR_MANAGER::load_from_disk") &&
                      bytes.size() <= largest && read_member(bytes);
    if (read) return 1;
    // What was read is dropped: the active humans start with fresh knowledge.
    for (std::unique_ptr<FOG_OF_WAR>& fog : slots_) fog.reset();
    build_active_slots();
    return 0;
}

FOG_OF_WAR_MANAGER* get_fog_of_war_manager() { return manager_slot().get(); }

void destroy_fog_of_war_manager() { manager_slot().reset(); }

// The old manager is destroyed before the new one is made. Without an archive every slot stays
// empty until build_active_slots() or add_manager() fills it.
FOG_OF_WAR_MANAGER* create_fog_of_war_manager(ZIP_ARCHIVE* archive, std::int32_t save_version)
{
    destroy_fog_of_war_manager();
    manager_slot() = std::make_unique<FOG_OF_WAR_MANAGER>();
    // The result can be ignored because a failed load has already reported itself and rebuilt the
    // active humans.
    if (archive) manager_slot()->load_from_disk(*archive, save_version);
    return manager_slot().get();
}
