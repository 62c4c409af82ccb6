/*
 * Ties two managers, the retirements and the squad fillers, to the game-object table, so that a
 * member's lifetime switches its manager's service on and off. Constructing a member installs the
 * answer object in the service slot; destroying it empties the slot and resets the manager. The
 * answer objects hold no state and pass the calls on to the managers. The day calls can be had at
 * any time, and the `running` flag keeps their three retirement steps idle while no retirements
 * member lives. The retirements go to and from the archive, while the fillers start empty for a
 * new game and a load alike.
 */
#include "code/shell/regen_members.h"

#include "code/database/records/database_tables.h"
#include "code/people/injury.h"
#include "code/people/player_regen.h"
#include "code/people/player_setup.h"
#include "code/people/virtual_staff.h"
#include "code/services/managers.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"

namespace {

// Changed only in wire(), together with the service slot.
bool running = false;

// What the injuries and the contracts ask of the retirements.
class REGEN_ANSWERS : public PLAYER_REGEN_CALLS {
public:
    void add_injury_retirement(const STAFF& person, int days_out) const override
    {
        get_player_regen().add_injury_retirement(person, days_out);
    }
    bool has_spare_non_player() const override { return get_player_regen().has_free_non_player_record(); }
    // Gives the index of one spare record, or -1 when there is none. `values2` may be null;
    // otherwise it receives the nation and then the reserved value, the order
    // return_spare_non_player takes them back in.
    std::int32_t take_spare_non_player(std::int32_t* values2) const override
    {
        std::int32_t record = -1, nation = -1, reserved = -1;
        if (!get_player_regen().take_free_non_player_record(&record, &nation, &reserved)) return -1;
        if (values2) {
            values2[0] = nation;
            values2[1] = reserved;
        }
        return record;
    }
    void return_spare_non_player(std::int32_t index, const std::int32_t* values2) const override
    {
        // The -1 of a take that found nothing may be passed back here without harm.
        if (index < 0) return;
        get_player_regen().add_free_non_player_record(index, values2 ? values2[0] : -1, values2 ? values2[1] : -1);
    }
};
const REGEN_ANSWERS regen_answers;

class REGEN_DAY : public PLAYER_REGEN_DAY_CALLS {
public:
    void daily_step() const override
    {
        if (running) get_player_regen().process_retirements();
    }
    void process_regens() const override
    {
        if (running) get_player_regen().process_regens();
    }
    void seasonal_step() const override
    {
        if (running) get_player_regen().find_new_retirements();
    }
    int read_player_setup_config(int section_mask, int verify) const override
    {
        // The leading :: reaches the free function; without it the method would call itself
        // without end.
        return ::read_player_setup_config(section_mask, verify);
    }
    bool player_setup_has_section(int kind) const override { return ::player_setup_has_section(kind); }
    void set_start_fitness() const override { get_injury().set_start_fitness(); }
};
const REGEN_DAY regen_day;

void wire(bool on)
{
    running = on;
    install_service<PLAYER_REGEN_CALLS>(on ? &regen_answers : nullptr);
}

class REGEN_MEMBER : public SAVED_GAME_OBJECT {
public:
    REGEN_MEMBER() { wire(true); }
    // The service is withdrawn before the manager is emptied. A member must be gone before its
    // successor is made, because this would switch off and empty the successor's state too.
    ~REGEN_MEMBER() override
    {
        wire(false);
        get_player_regen().reset();
    }
    int save_to_disk(ZIP_ARCHIVE& archive, int, int) const override { return get_player_regen().save_to_disk(archive); }
};

}  // namespace

std::unique_ptr<SAVED_GAME_OBJECT> create_player_regen_member()
{
    get_player_regen().new_game();
    return std::make_unique<REGEN_MEMBER>();
}

std::unique_ptr<SAVED_GAME_OBJECT> load_player_regen_member(ZIP_ARCHIVE& archive)
{
    PLAYER_REGEN& regen = get_player_regen();
    regen.reset();
    const int loaded = regen.load_from_disk(archive);
    // A failed read may have filled some lists, so they are emptied again before the load is
    // refused.
    if (loaded < 0) {
        regen.reset();
        return nullptr;
    }
    regen.build_nation_club_lists();
    return std::make_unique<REGEN_MEMBER>();
}

const PLAYER_REGEN_DAY_CALLS& player_regen_day_calls() { return regen_day; }
bool player_regen_running() { return running; }

namespace {

// The human slot of the manager at the screen, 16 without one.
int viewer_slot()
{
    const STAFF* viewer = service<HUMAN_TACTICS_SERVICES>().current_human_manager();
    if (!viewer) return 16;
    // Human managers are counted back from the end of the staff table. With 1000 records, id 999
    // is slot 0 and id 984 is slot 15; id 983 would be 16, so it gets the same answer as no
    // viewer.
    const std::int32_t slot = database_tables().staff.count - 1 - viewer->id;
    return slot >= 0 && slot < 16 ? static_cast<int>(slot) : 16;
}

// The calls bring a const club, but the manager changes it, so the writable record is fetched by
// id. Both callers test the result for null.
CLUB* editable(const CLUB& club) { return database_tables().clubs.get(club.id); }

class FILLER_ANSWERS : public VIRTUAL_STAFF_CALLS {
public:
    void clear_club_staff(const CLUB& club, int) const override
    {
        if (CLUB* c = editable(club)) get_virtual_staff().clear_club_staff(*c, viewer_slot());
    }
    void add_fixture_staff(const FIXTURE& fixture, int slot) const override { get_virtual_staff().add_fixture_staff(fixture, slot, false); }
    void remove_fixture_staff(const FIXTURE& fixture) const override { get_virtual_staff().remove_fixture_staff(fixture); }
    const COUNTED_SQUAD* counted_squad(const CLUB& club) const override { return get_virtual_staff().counted_squad(club); }
    void forget_counted_squads() const override { get_virtual_staff().forget_counted_squads(); }
    // When the club has no record the answer is false and `places` is left as it was.
    bool prepare_club_view(const CLUB& club, std::int32_t (&places)[50]) const override
    {
        CLUB* c = editable(club);
        if (!c) return false;
        get_virtual_staff().prepare_club_view(*c, viewer_slot(), places);
        return true;
    }
};
const FILLER_ANSWERS filler_answers;

class FILLER_MEMBER : public SAVED_GAME_OBJECT {
public:
    FILLER_MEMBER()
    {
        get_virtual_staff().reset();
        install_service<VIRTUAL_STAFF_CALLS>(&filler_answers);
    }
    ~FILLER_MEMBER() override
    {
        install_service<VIRTUAL_STAFF_CALLS>(nullptr);
        get_virtual_staff().reset();
    }
    // Reports 1 without touching the archive; the load function does not read it either.
    int save_to_disk(ZIP_ARCHIVE&, int, int) const override { return 1; }
};

}  // namespace

std::unique_ptr<SAVED_GAME_OBJECT> create_virtual_staff_member() { return std::make_unique<FILLER_MEMBER>(); }
std::unique_ptr<SAVED_GAME_OBJECT> load_virtual_staff_member(ZIP_ARCHIVE&) { return std::make_unique<FILLER_MEMBER>(); }
