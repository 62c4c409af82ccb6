#include "code/shell/regen_members.h"

#include "code/people/injury.h"
#include "code/people/player_regen.h"
#include "code/people/player_setup.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"

namespace {

bool running = false;

// What the injuries and the contracts ask of the retirements.
class REGEN_ANSWERS : public PLAYER_REGEN_CALLS {
public:
    void add_injury_retirement(const STAFF& person, int days_out) const override
    {
        get_player_regen().add_injury_retirement(person, days_out);
    }
    bool has_spare_non_player() const override { return get_player_regen().has_free_non_player_record(); }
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
    if (loaded < 0) {
        regen.reset();
        return nullptr;
    }
    regen.build_nation_club_lists();
    return std::make_unique<REGEN_MEMBER>();
}

const PLAYER_REGEN_DAY_CALLS& player_regen_day_calls() { return regen_day; }
bool player_regen_running() { return running; }
