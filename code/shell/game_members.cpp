#include "code/shell/game_members.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "base/report.h"
#include "code/comp/fix_man.h"
#include "code/comp/host_country.h"
#include "code/comp/stadium.h"
#include "code/contract/contract_manager.h"
#include "code/database/game_state.h"
#include "code/finance/finance.h"
#include "code/manager/human_manager.h"
#include "code/manager/manager_manager.h"
#include "code/people/injury.h"
#include "code/database/records/database_tables.h"
#include "code/services/human_managers.h"
#include "code/services/service_slot.h"
#include "code/shell/game_objects.h"
#include "code/shell/game_session.h"
#include "code/tactics/tactics.h"
#include "code/tactics/training_manager.h"

namespace {

HUMAN_MANAGER* the_human_manager = nullptr;
MANAGER_MANAGER* the_manager_manager = nullptr;
CONTRACT_MANAGER* the_contract_manager = nullptr;

// The version of the game being loaded (positive), or the current one for a new game.
std::int32_t loaded_version()
{
    const std::int32_t version = game_session().save_game_version;
    return version ? std::abs(version) : save_version_current;
}

class TACTICS_MEMBER : public SAVED_GAME_OBJECT {
public:
    explicit TACTICS_MEMBER(std::unique_ptr<TACTICS> store) : store_(std::move(store)) { set_tactics(store_.get()); }
    ~TACTICS_MEMBER() override
    {
        if (get_tactics() == store_.get()) set_tactics(nullptr);
    }
    int save_to_disk(const char* path, int, int) const override { return store_->save_to_disk(path); }

private:
    std::unique_ptr<TACTICS> store_;
};

// The human managers' flags as the other subsystems ask them, for the persons of the 16 human slots.
class HUMAN_MANAGER_ANSWERS : public HUMAN_MANAGER_SERVICES {
public:
    explicit HUMAN_MANAGER_ANSWERS(HUMAN_MANAGER& manager) : manager_(manager) {}
    bool is_on_holiday(const STAFF& person) const override { return human(person) && manager_.is_on_holiday(&person); }
    bool controls_reserve_team(const STAFF& person) const override
    {
        return human(person) && manager_.controls_reserve_team(&person);
    }
    bool controls_all_national_teams(const STAFF& person) const override
    {
        int flag = 0;
        return human(person) && manager_.controls_all_national_teams(&person, &flag);
    }
    int get_holiday_setting(int index, const STAFF& person) const override
    {
        return human(person) ? manager_.get_holiday_setting(index, &person) : 0;
    }

private:
    static bool human(const STAFF& person)
    {
        const std::int32_t count = database_tables().staff.count;
        return count >= 16 && person.id >= count - 16 && person.id < count && person.kind != 0;
    }
    HUMAN_MANAGER& manager_;
};

class HUMAN_MANAGER_MEMBER : public SAVED_GAME_OBJECT {
public:
    explicit HUMAN_MANAGER_MEMBER(std::unique_ptr<HUMAN_MANAGER> manager)
        : manager_(std::move(manager)), answers_(*manager_)
    {
        the_human_manager = manager_.get();
        previous_ = install_service<MANAGER_SERVICES>(manager_.get());
        previous_answers_ = install_service<HUMAN_MANAGER_SERVICES>(&answers_);
    }
    ~HUMAN_MANAGER_MEMBER() override
    {
        if (find_service<MANAGER_SERVICES>() == manager_.get()) install_service<MANAGER_SERVICES>(previous_);
        if (find_service<HUMAN_MANAGER_SERVICES>() == &answers_) install_service<HUMAN_MANAGER_SERVICES>(previous_answers_);
        if (the_human_manager == manager_.get()) the_human_manager = nullptr;
    }
    int save_to_disk(const char* path, int, int) const override { return manager_->save_to_disk(path); }

private:
    std::unique_ptr<HUMAN_MANAGER> manager_;
    HUMAN_MANAGER_ANSWERS answers_;
    const MANAGER_SERVICES* previous_ = nullptr;
    const HUMAN_MANAGER_SERVICES* previous_answers_ = nullptr;
};

class MANAGER_MANAGER_MEMBER : public SAVED_GAME_OBJECT {
public:
    explicit MANAGER_MANAGER_MEMBER(std::unique_ptr<MANAGER_MANAGER> manager) : manager_(std::move(manager))
    {
        the_manager_manager = manager_.get();
    }
    ~MANAGER_MANAGER_MEMBER() override
    {
        if (the_manager_manager == manager_.get()) the_manager_manager = nullptr;
    }
    int save_to_disk(const char* path, int, int) const override { return manager_->save_to_disk(path); }

private:
    std::unique_ptr<MANAGER_MANAGER> manager_;
};

class CONTRACT_MEMBER : public SAVED_GAME_OBJECT {
public:
    explicit CONTRACT_MEMBER(std::unique_ptr<CONTRACT_MANAGER> manager) : manager_(std::move(manager))
    {
        the_contract_manager = manager_.get();
        previous_ = install_service<CONTRACT_MANAGER_SERVICES>(manager_.get());
    }
    ~CONTRACT_MEMBER() override
    {
        if (find_service<CONTRACT_MANAGER_SERVICES>() == manager_.get())
            install_service<CONTRACT_MANAGER_SERVICES>(previous_);
        if (the_contract_manager == manager_.get()) the_contract_manager = nullptr;
    }
    int save_to_disk(const char* path, int, int) const override { return manager_->save_to_disk(path); }

private:
    std::unique_ptr<CONTRACT_MANAGER> manager_;
    const CONTRACT_MANAGER_SERVICES* previous_ = nullptr;
};

class TRAINING_MEMBER : public SAVED_GAME_OBJECT {
public:
    explicit TRAINING_MEMBER(std::unique_ptr<TRAINING_MANAGER> manager) : manager_(std::move(manager))
    {
        set_training_manager(manager_.get());
    }
    ~TRAINING_MEMBER() override
    {
        if (get_training_manager() == manager_.get()) set_training_manager(nullptr);
    }
    int save_to_disk(const char* path, int, int) const override { return manager_->save_to_disk(path); }

private:
    std::unique_ptr<TRAINING_MANAGER> manager_;
};

// The injury manager is one object of its subsystem; the member gives it a game's life.
class INJURY_MEMBER : public SAVED_GAME_OBJECT {
public:
    INJURY_MEMBER()
    {
        INJURY& injury = get_injury();
        previous_injury_ = install_service<INJURY_SERVICES>(&injury);
        previous_fitness_ = install_service<PLAYER_FITNESS_SERVICES>(&injury);
        previous_load_ = install_service<INJURY_LOAD_SERVICES>(&injury);
    }
    ~INJURY_MEMBER() override
    {
        INJURY& injury = get_injury();
        if (find_service<INJURY_SERVICES>() == &injury) install_service<INJURY_SERVICES>(previous_injury_);
        if (find_service<PLAYER_FITNESS_SERVICES>() == &injury) install_service<PLAYER_FITNESS_SERVICES>(previous_fitness_);
        if (find_service<INJURY_LOAD_SERVICES>() == &injury) install_service<INJURY_LOAD_SERVICES>(previous_load_);
        injury.reset();
    }
    int save_to_disk(const char* path, int, int) const override { return get_injury().save_to_disk(path); }

private:
    const INJURY_SERVICES* previous_injury_ = nullptr;
    const PLAYER_FITNESS_SERVICES* previous_fitness_ = nullptr;
    const INJURY_LOAD_SERVICES* previous_load_ = nullptr;
};

// The objects that keep a state file in the temporary folder (which the save packs) and a global of their
// own subsystem.
class HOST_COUNTRY_MEMBER : public SAVED_GAME_OBJECT {
public:
    ~HOST_COUNTRY_MEMBER() override { destroy_host_country(); }
    int save_to_disk(const char*, int, int) const override { return host_country ? host_country->save_to_disk() : 1; }
};

class STADIUM_MEMBER : public SAVED_GAME_OBJECT {
public:
    ~STADIUM_MEMBER() override { destroy_stadium_manager(); }
    int save_to_disk(const char*, int, int) const override { return stadium_manager ? stadium_manager->save_to_disk() : 1; }
};

class FIXTURE_MEMBER : public SAVED_GAME_OBJECT {
public:
    // The calendar's files are of no use once the game ends: it is forgotten, not saved.
    ~FIXTURE_MEMBER() override { reset_fixture_calendar(); }
    int save_to_disk(const char*, int, int) const override
    {
        return fixture_manager ? fixture_manager->save_fixtures(1) : 1;
    }
};

class FINANCE_MEMBER : public SAVED_GAME_OBJECT {
public:
    ~FINANCE_MEMBER() override { destroy_finance(); }
    int save_to_disk(const char* path, int, int) const override
    {
        const FINANCE* finance = get_finance();
        return finance ? finance->save_to_disk(path) : 1;
    }
};

std::unique_ptr<SAVED_GAME_OBJECT> make_member(const char* object, const char* path)
{
    const std::int32_t version = path ? loaded_version() : save_version_current;
    if (std::strcmp(object, "TACTICS") == 0) {
        auto store = std::make_unique<TACTICS>(path, -version);
        return std::make_unique<TACTICS_MEMBER>(std::move(store));
    }
    if (std::strcmp(object, "HUMAN_MANAGER") == 0) {
        auto manager = std::make_unique<HUMAN_MANAGER>();
        if (path) {
            if (!manager->load_from_disk(path, version)) return nullptr;
        } else {
            manager->build_fresh();
        }
        return std::make_unique<HUMAN_MANAGER_MEMBER>(std::move(manager));
    }
    if (std::strcmp(object, "HOST_COUNTRY") == 0) {
        if (!create_host_country()) return nullptr;
        return std::make_unique<HOST_COUNTRY_MEMBER>();
    }
    if (std::strcmp(object, "INJURY") == 0) {
        INJURY& injury = get_injury();
        injury.reset();
        if (path) {
            if (!injury.load_from_disk(path, version)) return nullptr;
        } else {
            injury.new_game();
        }
        return std::make_unique<INJURY_MEMBER>();
    }
    if (std::strcmp(object, "STADIUM_MANAGER") == 0) {
        if (!create_stadium_manager(path ? version : stadium_closure_version)) return nullptr;
        return std::make_unique<STADIUM_MEMBER>();
    }
    if (std::strcmp(object, "FIXTURE_MANAGER") == 0) {
        if (!create_fixture_manager(game_state().today.year, version)) return nullptr;
        return std::make_unique<FIXTURE_MEMBER>();
    }
    if (std::strcmp(object, "FINANCE") == 0) {
        if (!create_finance(path)) return nullptr;
        return std::make_unique<FINANCE_MEMBER>();
    }
    if (std::strcmp(object, "CONTRACT_MANAGER") == 0) {
        auto manager = std::make_unique<CONTRACT_MANAGER>();
        if (path && !manager->load_from_disk(path, version)) return nullptr;
        return std::make_unique<CONTRACT_MEMBER>(std::move(manager));
    }
    if (std::strcmp(object, "MANAGER_MANAGER") == 0) {
        auto manager = std::make_unique<MANAGER_MANAGER>();
        if (path) {
            if (!manager->load_from_disk(path, version)) return nullptr;
        } else {
            manager->new_game();
        }
        return std::make_unique<MANAGER_MANAGER_MEMBER>(std::move(manager));
    }
    if (std::strcmp(object, "TRAINING_MANAGER") == 0) {
        auto manager = std::make_unique<TRAINING_MANAGER>(path);
        return std::make_unique<TRAINING_MEMBER>(std::move(manager));
    }
    return nullptr;
}

template <const char* Name>
std::unique_ptr<SAVED_GAME_OBJECT> load_member(const char* path)
{
    if (!path) return nullptr;
    try {
        return make_member(Name, path);
    } catch (const std::bad_alloc&) {
        REPORT_ERROR();
        return nullptr;
    }
}

constexpr char tactics_row[] = "TACTICS";
constexpr char human_row[] = "HUMAN_MANAGER";
constexpr char host_row[] = "HOST_COUNTRY";
constexpr char injury_row[] = "INJURY";
constexpr char stadium_row[] = "STADIUM_MANAGER";
constexpr char fixture_row[] = "FIXTURE_MANAGER";
constexpr char finance_row[] = "FINANCE";
constexpr char contract_row[] = "CONTRACT_MANAGER";
constexpr char manager_row[] = "MANAGER_MANAGER";
constexpr char training_row[] = "TRAINING_MANAGER";

}  // namespace

std::unique_ptr<SAVED_GAME_OBJECT> create_game_member(const char* object)
{
    if (!object) return nullptr;
    try {
        return make_member(object, nullptr);
    } catch (const std::bad_alloc&) {
        REPORT_ERROR();
        return nullptr;
    }
}

LOAD_CONSTRUCTOR game_member_loader(const char* object)
{
    if (!object) return nullptr;
    const std::pair<const char*, LOAD_CONSTRUCTOR> loaders[] = {
        {tactics_row, load_member<tactics_row>},   {human_row, load_member<human_row>},
        {host_row, load_member<host_row>},         {injury_row, load_member<injury_row>},
        {stadium_row, load_member<stadium_row>},   {fixture_row, load_member<fixture_row>},
        {finance_row, load_member<finance_row>},   {contract_row, load_member<contract_row>},
        {manager_row, load_member<manager_row>},   {training_row, load_member<training_row>},
    };
    for (const auto& [name, load] : loaders)
        if (std::strcmp(name, object) == 0) return load;
    return nullptr;
}

HUMAN_MANAGER* running_human_manager() { return the_human_manager; }
MANAGER_MANAGER* running_manager_manager() { return the_manager_manager; }
CONTRACT_MANAGER* running_contract_manager() { return the_contract_manager; }
