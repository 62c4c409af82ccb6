/*
 * Turns each subsystem of a game into an object for the game's table, whose life decides when
 * other code can reach the store through its service interfaces. A create function serves a new
 * game and a load function a saved one; both end in the same wrapping step, and null means that
 * the member could not be made or read. Stores behind a global accessor are wrapped in
 * STORE_MEMBER, which runs a clean-up function at its end. Stores owned here sit in OWNED_MEMBER,
 * which wires them when built and unwires them before they are destroyed.
 */
#include "code/shell/subsystem_members.h"

#include <algorithm>
#include <functional>
#include <new>

#include "base/report.h"
#include "base/display/screen_manager.h"
#include "code/comp/fix_man.h"
#include "code/comp/friendly.h"
#include "code/comp/host_country.h"
#include "code/comp/key_nation.h"
#include "code/comp/stadium.h"
#include "code/contract/contract_answers.h"
#include "code/contract/contract_finance_answers.h"
#include "code/contract/contract_lookups.h"
#include "code/contract/contract_manager.h"
#include "code/database/game_state.h"
#include "code/database/names/person_names.h"
#include "code/comp/ruling_body/ruling_body_table.h"
#include "code/finance/awol.h"
#include "code/finance/discipline.h"
#include "code/finance/dispute.h"
#include "code/finance/fine.h"
#include "code/finance/discipline_link.h"
#include "code/finance/finance.h"
#include "code/manager/human_manager.h"
#include "code/manager/human_manager_answers.h"
#include "code/manager/human_manager_watchers.h"
#include "code/manager/fa_hearing_answers.h"
#include "code/manager/manager_job_answers.h"
#include "code/manager/manager_manager.h"
#include "code/people/injury.h"
#include "code/people/player_stats.h"
#include "code/services/contracts.h"
#include "code/services/discipline.h"
#include "code/services/discipline_calls.h"
#include "code/services/finance_calls.h"
#include "code/services/manager_jobs.h"
#include "code/services/human_managers.h"
#include "code/services/ruling_bodies.h"
#include "code/services/managers.h"
#include "code/services/match_results.h"
#include "code/services/squad_status.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"
#include "code/shell/comp_creators.h"
#include "code/shell/game.h"
#include "code/shell/game_members.h"
#include "code/shell/game_session.h"
#include "code/shell/human_seats.h"
#include "code/shell/tenure_link.h"
#include "code/tactics/tactics.h"
#include "code/tactics/tactics_services.h"
#include "code/tactics/training_manager.h"

namespace {

// The version the running load took from general.dat, in the subsystems' signed form.
std::int32_t loaded_version() { return game_session().save_game_version; }

// A table object standing for a store: how it is saved, and what its end does.
class STORE_MEMBER : public SAVED_GAME_OBJECT {
public:
    STORE_MEMBER(std::function<int(ZIP_ARCHIVE&)> save, std::function<void()> end)
        : save_(std::move(save)), end_(std::move(end))
    {
    }
    ~STORE_MEMBER() override
    {
        if (end_) end_();
    }
    int save_to_disk(ZIP_ARCHIVE& archive, int, int) const override { return save_(archive); }

private:
    std::function<int(ZIP_ARCHIVE&)> save_;
    std::function<void()> end_;
};

// A table object that owns its store.
template <class T>
class OWNED_MEMBER : public SAVED_GAME_OBJECT {
public:
    using SAVE = int (*)(T&, ZIP_ARCHIVE&);
    using WIRE = void (*)(T*);
    OWNED_MEMBER(std::unique_ptr<T> store, SAVE save, WIRE wire) : store_(std::move(store)), save_(save), wire_(wire)
    {
        if (wire_) wire_(store_.get());
    }
    ~OWNED_MEMBER() override
    {
        // This runs before store_ is destroyed, so the services stop pointing at the store while
        // it still exists. The null is handed over without looking at whose store is installed: an
        // old member has to be gone before its successor is built, or its end would unhook the new
        // one.
        if (wire_) wire_(nullptr);
    }
    int save_to_disk(ZIP_ARCHIVE& archive, int, int) const override { return save_(*store_, archive); }
    T* store() const { return store_.get(); }

private:
    std::unique_ptr<T> store_;
    SAVE save_;
    WIRE wire_;
};

// Finds the store behind a row of the game's table. The dynamic_cast gives null for a null object
// as well as for one of another kind, so a caller gets null rather than a pointer of the wrong
// type. The member goes on owning the store.
template <class T>
T* owned_store(GAME& game, const char* row)
{
    const auto* member = dynamic_cast<const OWNED_MEMBER<T>*>(game.object(row));
    return member ? member->store() : nullptr;
}

template <class T>
std::unique_ptr<SAVED_GAME_OBJECT> own(std::unique_ptr<T> store, typename OWNED_MEMBER<T>::SAVE save,
                                      typename OWNED_MEMBER<T>::WIRE wire)
{
    // A failed allocation ends here as a null member. OWNED_MEMBER counts on it: its save uses the
    // store without a check.
    if (!store) return nullptr;
    return std::make_unique<OWNED_MEMBER<T>>(std::move(store), save, wire);
}

// ---- the subsystems' stores --------------------------------------------------------------------------------

std::unique_ptr<SAVED_GAME_OBJECT> finance_member(const FINANCE* store)
{
    if (!store) return nullptr;
    return std::make_unique<STORE_MEMBER>(
        [](ZIP_ARCHIVE& archive) {
            // The store is looked up at the moment of saving, not captured. When there is none,
            // nothing is written and the answer is 1.
            const FINANCE* finance = get_finance();
            return finance ? finance->save_to_disk(archive) : 1;
        },
        [store] {
            // The address is compared before anything is destroyed: if another finance store has
            // taken this one's place, the end of the old member leaves it alone. The stadium,
            // friendly, host country and fixture members guard their ends in the same way.
            if (get_finance() == store) destroy_finance();
        });
}

// The calendar's dated club events (the illness of a journey) go to the injuries.
class INJURY_CLUB_EVENTS : public CLUB_EVENT_CALLS {
public:
    void register_club_event(std::int16_t day, std::uint16_t year, int kind, std::int32_t club,
                             std::int32_t nation) const override
    {
        get_injury().register_club_event(DATE::DATE_from_day_of_year(day, year), kind, club, nation);
    }
};
const INJURY_CLUB_EVENTS injury_club_events;

// INJURY itself implements three of these interfaces, so one pointer serves those three; the club
// events go through the adapter above. With on false each slot gets null.
void wire_injury(bool on)
{
    INJURY* injury = on ? &get_injury() : nullptr;
    install_service<INJURY_SERVICES>(injury);
    install_service<PLAYER_FITNESS_SERVICES>(injury);
    install_service<INJURY_LOAD_SERVICES>(injury);
    install_service<CLUB_EVENT_CALLS>(on ? &injury_club_events : nullptr);
}

// The injuries live in one object behind get_injury(), which outlasts the member: the end empties
// it and does not destroy it. The interfaces are closed first, so nothing reaches the store
// through them while it is being reset.
std::unique_ptr<SAVED_GAME_OBJECT> injury_member()
{
    wire_injury(true);
    return std::make_unique<STORE_MEMBER>([](ZIP_ARCHIVE& archive) { return get_injury().save_to_disk(archive); },
                                          [] {
                                              wire_injury(false);
                                              get_injury().reset();
                                          });
}

// A player's statistics closed when he changes club.
class STATS_ARCHIVE_ANSWERS : public STATS_ARCHIVE_CALLS {
public:
    void archive_player_stats(const STAFF& person, bool loan, std::int32_t new_club) const override
    {
        get_player_stats().archive_player_stats(&person, -1, false, loan, new_club, false);
    }
};
const STATS_ARCHIVE_ANSWERS stats_archive;

void wire_player_stats(bool on)
{
    PLAYER_STATS* stats = on ? &get_player_stats() : nullptr;
    install_service<PLAYER_STATS_SERVICES>(stats);
    install_service<PLAYER_PROFILE_SERVICES>(stats);
    install_service<LANGUAGE_SERVICES>(stats);
    install_service<STATS_ARCHIVE_CALLS>(on ? &stats_archive : nullptr);
}

std::unique_ptr<SAVED_GAME_OBJECT> player_stats_member()
{
    wire_player_stats(true);
    return std::make_unique<STORE_MEMBER>([](ZIP_ARCHIVE& archive) { return get_player_stats().save_to_disk(archive); },
                                          [] {
                                              wire_player_stats(false);
                                              get_player_stats().reset();
                                          });
}

// The evening calls of the discipline manager and of the absences, disputes and fines while each is a member
// of the running game.
bool awol_running = false, dispute_running = false, fine_running = false;

// get_awol(), get_dispute() and get_fine() give an object whether or not the module is part of the
// game, so the flags set by the wire functions decide if its daily update runs. The discipline's
// own pending cases need no flag, because wire_discipline installs and removes this whole object.
class DISCIPLINE_EVENING : public DISCIPLINE_DAY_CALLS {
public:
    void process_pending(const DATE& today) const override { get_discipline().process_pending(today); }
    void awol_daily_update() const override
    {
        if (awol_running) get_awol().daily_update();
    }
    void dispute_daily_update() const override
    {
        if (dispute_running) get_dispute().daily_update();
    }
    void fine_daily_update() const override
    {
        if (fine_running) get_fine().daily_update();
    }
};
const DISCIPLINE_EVENING discipline_evening;

// An upheld appeal's cut of a ban, for the hearing.
class BAN_APPEAL_ANSWERS : public BAN_APPEAL_CALLS {
public:
    void reduce_ban(std::int32_t person, const std::int8_t (&bodies)[4], bool further, std::uint8_t appealed_matches,
                    std::int16_t appealed_days, std::uint8_t match_cut, std::int16_t day_cut) const override
    {
        get_discipline().reduce_appealed_ban(person, bodies, further, appealed_matches, appealed_days, match_cut, day_cut);
    }
};
const BAN_APPEAL_ANSWERS ban_appeals;
const BAN_APPEAL_RESPONSE ban_appeal_response;

// What the fines, absences and disputes change in a contract, through the contract manager.
class DISCIPLINE_CONTRACT_ANSWERS : public DISCIPLINE_CONTRACT_CALLS {
public:
    void add_grievances(const STAFF& person, const CLUB& club, std::uint32_t bits) const override
    {
        if (STAFF_CONTRACT* contract = edit(person, club)) contract->add_grievances(bits, nullptr);
    }
    void add_upset_flags(const STAFF& person, const CLUB& club, std::uint32_t bits) const override
    {
        if (STAFF_CONTRACT* contract = edit(person, club)) contract->add_upset_flags(bits);
    }
    void clear_upset_flags(const STAFF& person, const CLUB& club, std::uint32_t bits) const override
    {
        if (STAFF_CONTRACT* contract = edit(person, club)) contract->clear_upset_flags(bits);
    }
    bool is_unsettled(const STAFF& person, const CLUB& club) const override
    {
        const STAFF_CONTRACT* contract = edit(person, club);
        return contract && contract->is_unsettled();
    }

private:
    // The contract is fetched through the installed service at each call and no pointer is kept,
    // so a change made by wire_contracts takes effect at once. When the result is null, the three
    // changes above do nothing and is_unsettled answers false.
    static STAFF_CONTRACT* edit(const STAFF& person, const CLUB& club)
    {
        return service<CONTRACT_VALUE_SERVICES>().edit_contract_with_club(person, club);
    }
};
const DISCIPLINE_CONTRACT_ANSWERS discipline_contracts;

// A missed training session costs condition, kept by the injuries.
class DISCIPLINE_CONDITION_ANSWERS : public DISCIPLINE_CONDITION_CALLS {
public:
    void lower_condition(const STAFF& person, int fall) const override
    {
        INJURY& injury = get_injury();
        // The stored value is held between 0 and 10000. With a condition of 300 and a fall of 500
        // the difference is -200, so 0 is stored; 9000 and 500 give 8500. The upper bound can
        // matter only if the present value lies above 10000 or the fall is negative, and it keeps
        // the value within the 16-bit cast.
        const int condition = std::max(0, injury.get_condition(&person, false) - fall);
        injury.update_condition(&person, static_cast<std::int16_t>(std::min(condition, 10000)), 0);
    }
};
const DISCIPLINE_CONDITION_ANSWERS discipline_condition;

const AWOL_PROVIDER awol_provider;
const DISPUTE_PROVIDER dispute_provider;
const FINE_COUNT_PROVIDER fine_counts;

// The interfaces the three fill, and those they use that only they need.
void wire_awol(bool on)
{
    awol_running = on;
    install_service<AWOL_CALLS>(on ? &awol_provider : nullptr);
    install_service<ABSENCE_SERVICES>(on ? &awol_provider : nullptr);
    install_service<DISCIPLINE_CONDITION_CALLS>(on ? &discipline_condition : nullptr);
    install_service<DISCIPLINE_CONTRACT_CALLS>(on ? &discipline_contracts : nullptr);
}
void wire_dispute(bool on)
{
    dispute_running = on;
    install_service<DISPUTE_SERVICES>(on ? &dispute_provider : nullptr);
}
void wire_fine(bool on)
{
    fine_running = on;
    install_service<FINE_COUNT_CALLS>(on ? &fine_counts : nullptr);
}

// Wraps one of the modules behind a global accessor. The module is captured by reference and has
// to outlive the member; wire is kept as a plain function pointer, so that the end can call it
// with false before the module is emptied. The module must already hold its data, since wiring it
// opens it to the rest of the game.
template <class MODULE>
std::unique_ptr<SAVED_GAME_OBJECT> module_member(MODULE& module, void (*wire)(bool))
{
    wire(true);
    return std::make_unique<STORE_MEMBER>([&module](ZIP_ARCHIVE& archive) { return module.save_to_disk(archive); },
                                          [&module, wire] {
                                              wire(false);
                                              module.reset();
                                          });
}

// A load: 1 read; 0 a game saved before the member existed, which starts fresh; -1 a damaged member, which
// refuses the load.
template <class MODULE>
std::unique_ptr<SAVED_GAME_OBJECT> loaded_module(MODULE& module, int read, void (*wire)(bool))
{
    // The module has not been wired by this call yet, so dropping the half-read data is all the
    // undoing needed.
    if (read < 0) {
        module.reset();
        return nullptr;
    }
    if (read == 0) module.new_game();
    return module_member(module, wire);
}

const DISCIPLINE_LINK discipline_link;

// The bans a loan sets aside and gives back.
class LOAN_BAN_ANSWERS : public LOAN_BAN_CALLS {
public:
    void suspend_bans_on_transfer(const STAFF& person, const CLUB* loan_club) const override
    {
        get_discipline().suspend_bans_on_transfer(&person, loan_club);
    }
    void restore_suspended_bans(const STAFF& person) const override { get_discipline().restore_suspended_bans(&person); }
};
const LOAN_BAN_ANSWERS loan_bans;

// The discipline manager with its ruling bodies: the bodies' table must be in place before the manager makes
// or reads them, and stays until the manager's reset has dropped them.
void wire_discipline(bool on)
{
    RULING_BODY_TABLE* bodies = on ? &get_ruling_body_table() : nullptr;
    install_service<RULING_BODY_CALLS>(bodies);
    install_service<RULING_BODY_SERVICES>(bodies);
    install_service<DISCIPLINE_CALLS>(on ? &discipline_link : nullptr);
    install_service<DISCIPLINE_SERVICES>(on ? &get_discipline() : nullptr);
    install_service<DISCIPLINE_DAY_CALLS>(on ? &discipline_evening : nullptr);
    install_service<LOAN_BAN_CALLS>(on ? &loan_bans : nullptr);
    install_service<BAN_APPEAL_CALLS>(on ? &ban_appeals : nullptr);
    install_service<BAN_RESPONSE_CALLS>(on ? &ban_appeal_response : nullptr);
}

std::unique_ptr<SAVED_GAME_OBJECT> discipline_member()
{
    // Already done by create_discipline_member and load_discipline_member, which need the bodies'
    // table before this point; repeating it installs the same pointers.
    wire_discipline(true);
    return std::make_unique<STORE_MEMBER>([](ZIP_ARCHIVE& archive) { return get_discipline().save_to_disk(archive); },
                                          [] {
                                              // The reverse of injury_member: the reset needs the
                                              // ruling bodies' table, so the interfaces are taken
                                              // away only after it.
                                              get_discipline().reset();
                                              wire_discipline(false);
                                          });
}

// OWNED_MEMBER takes a plain function pointer, which a method is not, so each owned store has a
// free function like this one to pass the save on.
int save_contracts(CONTRACT_MANAGER& m, ZIP_ARCHIVE& archive) { return m.save_to_disk(archive); }
// The contracts' answers, and the boards' confidence that the match day moves beside a player's moods.
class CONTRACT_MOOD_ANSWERS : public CONTRACT_ANSWERS {
public:
    using CONTRACT_ANSWERS::CONTRACT_ANSWERS;
    void change_confidence(const CLUB& club, int first, int second) const override
    {
        MANAGER_MANAGER* boards = running_manager_manager();
        MANAGER_CONFIDENCE* record = boards ? boards->get_confidence(&club) : nullptr;
        if (!record) return;
        const int deltas[2] = {first, second};
        for (int i = 0; i < 2; ++i) {
            // The sum is made in int, so it is not cut to the 16-bit field too early, and is then
            // held between 1 and 10000: 9900 plus 300 is stored as 10000, and 50 minus 80 as 1.
            const int value = record->confidence[i];
            record->confidence[i] = static_cast<std::int16_t>(std::clamp(value + deltas[i], 1, 10000));
        }
    }
};
// Installs the contract manager and the objects that answer for it, or removes them all when m is
// null. Each call runs in three steps: empty the services, replace the answer objects, fill the
// services again. The function-level statics keep the objects between calls; wire_human_managers
// and wire_boards work the same way.
void wire_contracts(CONTRACT_MANAGER* m)
{
    // The other subsystems' views of the same contracts live exactly as long as they do.
    static std::unique_ptr<CONTRACT_FINANCE_ANSWERS> wages;
    static std::unique_ptr<CONTRACT_MOOD_ANSWERS> answers;
    static std::unique_ptr<CONTRACT_LOOKUP_ANSWERS> lookups;
    install_service<CONTRACT_MANAGER_SERVICES>(m);
    // These slots may still point at the present answers, which the resets below destroy. Emptying
    // them first leaves no moment at which a service points at a destroyed object. An interface
    // added to this function needs a line here as well as in the second list.
    install_service<CONTRACT_LOOKUP_CALLS>(nullptr);
    install_service<FINANCE_CONTRACT_SERVICES>(nullptr);
    install_service<CONTRACT_VALUE_SERVICES>(nullptr);
    install_service<SQUAD_STATUS_CALLS>(nullptr);
    install_service<CONTRACT_GRIEVANCE_SERVICES>(nullptr);
    install_service<CONTRACT_MOOD_CALLS>(nullptr);
    install_service<CONTRACT_MOOD_SERVICES>(nullptr);
    install_service<CONTRACT_RESPONSE_CALLS>(nullptr);
    install_service<CONTRACT_PRICE_CALLS>(nullptr);
    install_service<CONTRACT_LOAN_CALLS>(nullptr);
    install_service<CONTRACT_OFFER_CALLS>(nullptr);
    install_service<CONTRACT_CLAUSE_CALLS>(nullptr);
    install_service<CONTRACT_REQUEST_CALLS>(nullptr);
    // For a null m the resets only free the old objects. If an allocation fails, the pointer is
    // null and the services that depend on it stay empty, while the others are still filled.
    wages.reset(m ? new (std::nothrow) CONTRACT_FINANCE_ANSWERS(*m) : nullptr);
    answers.reset(m ? new (std::nothrow) CONTRACT_MOOD_ANSWERS(*m) : nullptr);
    lookups.reset(m ? new (std::nothrow) CONTRACT_LOOKUP_ANSWERS(*m) : nullptr);
    install_service<CONTRACT_LOOKUP_CALLS>(lookups.get());
    install_service<FINANCE_CONTRACT_SERVICES>(wages.get());
    // One object stands behind this interface and all that follow down to the end of the function,
    // so they work on the same contract manager and vanish together.
    install_service<CONTRACT_VALUE_SERVICES>(answers.get());
    install_service<SQUAD_STATUS_CALLS>(answers.get());
    install_service<CONTRACT_GRIEVANCE_SERVICES>(answers.get());
    install_service<CONTRACT_MOOD_CALLS>(answers.get());
    install_service<CONTRACT_MOOD_SERVICES>(answers.get());
    install_service<CONTRACT_RESPONSE_CALLS>(answers.get());
    install_service<CONTRACT_PRICE_CALLS>(answers.get());
    install_service<CONTRACT_LOAN_CALLS>(answers.get());
    install_service<CONTRACT_OFFER_CALLS>(answers.get());
    install_service<CONTRACT_CLAUSE_CALLS>(answers.get());
    install_service<CONTRACT_REQUEST_CALLS>(answers.get());
}
int save_human_managers(HUMAN_MANAGER& m, ZIP_ARCHIVE& archive) { return m.save_to_disk(archive); }
// The human managers' records answer from code/manager; which PC (player slot) a manager sits at, and who
// is at the screen now, only the screen manager knows.
class SEATED_HUMAN_ANSWERS : public HUMAN_MANAGER_ANSWERS {
public:
    using HUMAN_MANAGER_ANSWERS::HUMAN_MANAGER_ANSWERS;
    int get_manager_slot(const STAFF& person) const override
    {
        return is_human_staff_slot(&person) ? screen_manager().get_manager_slot(&person) : -1;
    }
    int get_current_manager_slot() const override
    {
        return current_pc_manager() ? screen_manager().current_slot() : -1;
    }
    const STAFF* current_human_manager() const override { return current_pc_manager(); }
};

// Names everywhere (lists, pages, news) show the nickname that the manager at the screen gave a person.
void nickname_at_screen(const STAFF& person, char* text, int length)
{
    // With nobody at the screen the text stays as the caller passed it. The manager is asked for
    // on each call, so the names follow whoever is at the screen.
    if (const STAFF* manager = current_pc_manager())
        service<HUMAN_MANAGER_SERVICES>().get_nickname(person, *manager, text, length);
}

void wire_human_managers(HUMAN_MANAGER* m)
{
    // The match day's and the other subsystems' views of the same records live exactly as long as they do.
    static std::unique_ptr<HUMAN_MANAGER_WATCHERS> watchers;
    static std::unique_ptr<SEATED_HUMAN_ANSWERS> answers;
    install_service<MANAGER_SERVICES>(m);
    install_service<MATCH_WATCHER_SERVICES>(nullptr);
    install_service<HUMAN_MANAGER_SERVICES>(nullptr);
    install_service<HUMAN_TACTICS_SERVICES>(nullptr);
    watchers.reset(m ? new (std::nothrow) HUMAN_MANAGER_WATCHERS(*m) : nullptr);
    answers.reset(m ? new (std::nothrow) SEATED_HUMAN_ANSWERS(*m) : nullptr);
    install_service<MATCH_WATCHER_SERVICES>(watchers.get());
    install_service<HUMAN_MANAGER_SERVICES>(answers.get());
    install_service<HUMAN_TACTICS_SERVICES>(answers.get());
    CHOSEN_NAME_SERVICES names;
    // Without m the set goes in without this function, so names are no longer sent to the records
    // that are being taken away.
    if (m) names.chosen_name = nickname_at_screen;
    set_chosen_name_services(names);
}
int save_boards(MANAGER_MANAGER& m, ZIP_ARCHIVE& archive) { return m.save_to_disk(archive); }
void wire_boards(MANAGER_MANAGER* m)
{
    static std::unique_ptr<MANAGER_JOB_ANSWERS> jobs;
    static std::unique_ptr<FA_HEARING_ANSWERS> hearings;
    wire_tenure_link(m != nullptr);
    install_service<MANAGER_JOB_CALLS>(nullptr);
    install_service<BOARD_RELATION_CALLS>(nullptr);
    install_service<FA_HEARING_SERVICES>(nullptr);
    install_service<FINE_BOARD_CALLS>(nullptr);
    // MANAGER_JOB_ANSWERS backs the job, board relation and fine calls, so a failed allocation
    // here leaves those three empty; the hearings have an object of their own.
    jobs.reset(m ? new (std::nothrow) MANAGER_JOB_ANSWERS(*m) : nullptr);
    hearings.reset(m ? new (std::nothrow) FA_HEARING_ANSWERS(*m) : nullptr);
    install_service<MANAGER_JOB_CALLS>(jobs.get());
    install_service<BOARD_RELATION_CALLS>(jobs.get());
    install_service<FA_HEARING_SERVICES>(hearings.get());
    install_service<FINE_BOARD_CALLS>(jobs.get());
}
int save_tactics(TACTICS& t, ZIP_ARCHIVE& archive) { return t.save_to_disk(archive); }
void wire_tactics(TACTICS* t)
{
    static const FORMATION_PROVIDER formations;
    // Null is passed to set_tactics only when there is a store to take away; with no store before
    // or after, the call is left out.
    if (t || get_tactics()) set_tactics(t);
    install_service<FORMATION_SERVICES>(t ? &formations : nullptr);
}
int save_training(TRAINING_MANAGER& t, ZIP_ARCHIVE& archive) { return t.save_to_disk(archive); }
void wire_training(TRAINING_MANAGER* t) { set_training_manager(t); }

std::unique_ptr<SAVED_GAME_OBJECT> stadium_member(const STADIUM_MANAGER* store)
{
    if (!store) return nullptr;
    // The archive goes unused in this member and in the friendly, host country and fixture
    // members: their stores' save functions take none. As with the finances, the store is looked
    // up when saving, and 1 is the answer if it has gone.
    return std::make_unique<STORE_MEMBER>(
        [](ZIP_ARCHIVE&) { return stadium_manager ? stadium_manager->save_to_disk() : 1; },
        [store] {
            if (stadium_manager == store) destroy_stadium_manager();
        });
}

std::unique_ptr<SAVED_GAME_OBJECT> friendly_member(const void* store)
{
    if (!store) return nullptr;
    return std::make_unique<STORE_MEMBER>(
        [](ZIP_ARCHIVE&) {
            auto* friendly = get_friendly();
            return friendly ? friendly->write_state_files() : 1;
        },
        [store] {
            if (static_cast<const void*>(get_friendly()) == store) destroy_friendly();
        });
}

std::unique_ptr<SAVED_GAME_OBJECT> host_country_member(const HOST_COUNTRY* store)
{
    if (!store) return nullptr;
    return std::make_unique<STORE_MEMBER>(
        [](ZIP_ARCHIVE&) { return host_country ? host_country->save_to_disk() : 1; },
        [store] {
            if (host_country == store) destroy_host_country();
        });
}

std::unique_ptr<SAVED_GAME_OBJECT> fixture_member(const FIXTURE_MANAGER* store)
{
    if (!store) return nullptr;
    return std::make_unique<STORE_MEMBER>(
        [](ZIP_ARCHIVE&) { return fixture_manager ? fixture_manager->save_fixtures(1) : 1; },
        [store] {
            // The calendar's files go with the game's temporary folder: nothing is written at the end.
            if (fixture_manager == store) reset_fixture_calendar();
        });
}

// Allocates without throwing: lack of memory for the object gives null, which own() and the load
// functions turn into a refused member. An exception from the constructor itself still passes
// through.
template <class T>
std::unique_ptr<T> make_store()
{
    return std::unique_ptr<T>(new (std::nothrow) T());
}

}  // namespace

std::unique_ptr<SAVED_GAME_OBJECT> create_finance_member() { return finance_member(create_finance(nullptr)); }
std::unique_ptr<SAVED_GAME_OBJECT> create_injury_member()
{
    // A new game starts with a few players injured or carrying a recurring injury.
    get_injury().build_initial_state();
    return injury_member();
}
std::unique_ptr<SAVED_GAME_OBJECT> create_player_stats_member()
{
    get_player_stats().new_game();
    return player_stats_member();
}
std::unique_ptr<SAVED_GAME_OBJECT> create_discipline_member()
{
    wire_discipline(true);
    get_discipline().new_game();
    return discipline_member();
}
// new_game runs before module_member opens the interfaces and sets fine_running, so the others
// first meet the fines in their fresh state. The absences and disputes are set up in the same
// order.
std::unique_ptr<SAVED_GAME_OBJECT> create_fine_member()
{
    get_fine().new_game();
    return module_member(get_fine(), wire_fine);
}
std::unique_ptr<SAVED_GAME_OBJECT> create_awol_member()
{
    get_awol().new_game();
    return module_member(get_awol(), wire_awol);
}
std::unique_ptr<SAVED_GAME_OBJECT> create_dispute_member()
{
    get_dispute().new_game();
    return module_member(get_dispute(), wire_dispute);
}
// The contracts, human managers and boards of a new game start from a default-made store, which
// own() wires. If there is no memory the result is null and the services stay untouched.
std::unique_ptr<SAVED_GAME_OBJECT> create_contract_member()
{
    return own(make_store<CONTRACT_MANAGER>(), save_contracts, wire_contracts);
}
std::unique_ptr<SAVED_GAME_OBJECT> create_human_manager_member()
{
    return own(make_store<HUMAN_MANAGER>(), save_human_managers, wire_human_managers);
}
std::unique_ptr<SAVED_GAME_OBJECT> create_manager_manager_member()
{
    return own<MANAGER_MANAGER>(make_store<MANAGER_MANAGER>(), save_boards, wire_boards);
}
std::unique_ptr<SAVED_GAME_OBJECT> create_tactics_member()
{
    // make_store passes no arguments, and TACTICS and TRAINING_MANAGER take their archive in the
    // constructor, so they are allocated here directly; null means a new game.
    return own(std::unique_ptr<TACTICS>(new (std::nothrow) TACTICS(nullptr)), save_tactics, wire_tactics);
}
std::unique_ptr<SAVED_GAME_OBJECT> create_training_member()
{
    return own(std::unique_ptr<TRAINING_MANAGER>(new (std::nothrow) TRAINING_MANAGER(nullptr)), save_training,
               wire_training);
}
std::unique_ptr<SAVED_GAME_OBJECT> create_stadium_member() { return stadium_member(create_stadium_manager()); }
std::unique_ptr<SAVED_GAME_OBJECT> create_host_country_member() { return host_country_member(create_host_country()); }
std::unique_ptr<SAVED_GAME_OBJECT> create_friendly_member() { return friendly_member(create_friendly()); }
std::unique_ptr<SAVED_GAME_OBJECT> create_fixture_member()
{
    return fixture_member(create_fixture_manager(game_state().today.year));
}

std::unique_ptr<SAVED_GAME_OBJECT> load_finance_member(ZIP_ARCHIVE& archive)
{
    return finance_member(create_finance(&archive));
}

std::unique_ptr<SAVED_GAME_OBJECT> load_injury_member(ZIP_ARCHIVE& archive)
{
    // The object is the same one that an earlier game used, so it is emptied before reading.
    // Wiring waits until injury_member, after a successful read: a refused load installs nothing.
    get_injury().reset();
    // 1 loaded; a missing member (0) or a damaged one (-1) refuses the member.
    if (get_injury().load_from_disk(archive, loaded_version()) != 1) return nullptr;
    return injury_member();
}

std::unique_ptr<SAVED_GAME_OBJECT> load_player_stats_member(ZIP_ARCHIVE& archive)
{
    get_player_stats().reset();
    if (get_player_stats().load_from_disk(archive, loaded_version()) != 1) return nullptr;
    return player_stats_member();
}

std::unique_ptr<SAVED_GAME_OBJECT> load_discipline_member(ZIP_ARCHIVE& archive)
{
    wire_discipline(true);
    get_discipline().reset();
    if (get_discipline().load_from_disk(archive, loaded_version()) != 1) {
        // The wiring was done before the read, so a refusal has to undo it, in the same order as
        // the member's end: reset first, then the interfaces.
        get_discipline().reset();
        wire_discipline(false);
        return nullptr;
    }
    return discipline_member();
}

std::unique_ptr<SAVED_GAME_OBJECT> load_fine_member(ZIP_ARCHIVE& archive)
{
    get_fine().reset();
    return loaded_module(get_fine(), get_fine().load_from_disk(archive), wire_fine);
}
std::unique_ptr<SAVED_GAME_OBJECT> load_awol_member(ZIP_ARCHIVE& archive)
{
    get_awol().reset();
    return loaded_module(get_awol(), get_awol().load_from_disk(archive, loaded_version()), wire_awol);
}
std::unique_ptr<SAVED_GAME_OBJECT> load_dispute_member(ZIP_ARCHIVE& archive)
{
    get_dispute().reset();
    return loaded_module(get_dispute(), get_dispute().load_from_disk(archive, loaded_version()), wire_dispute);
}

std::unique_ptr<SAVED_GAME_OBJECT> load_contract_member(ZIP_ARCHIVE& archive)
{
    std::unique_ptr<CONTRACT_MANAGER> store = make_store<CONTRACT_MANAGER>();
    // The store is read while only this function knows it. On failure it is freed here and the
    // contract services have not been touched; on success own() makes it reachable.
    if (!store || !store->load_from_disk(archive, loaded_version())) return nullptr;
    return own(std::move(store), save_contracts, wire_contracts);
}

std::unique_ptr<SAVED_GAME_OBJECT> load_human_manager_member(ZIP_ARCHIVE& archive)
{
    std::unique_ptr<HUMAN_MANAGER> store = make_store<HUMAN_MANAGER>();
    if (!store || !store->load_from_disk(archive, loaded_version())) return nullptr;
    // This runs on the loaded records before own() wires them, so no other subsystem reaches them
    // through a service in between.
    store->take_missing_folders();
    return own(std::move(store), save_human_managers, wire_human_managers);
}

std::unique_ptr<SAVED_GAME_OBJECT> load_manager_manager_member(ZIP_ARCHIVE& archive)
{
    std::unique_ptr<MANAGER_MANAGER> store = make_store<MANAGER_MANAGER>();
    if (!store || !store->load_from_disk(archive, loaded_version())) return nullptr;
    return own<MANAGER_MANAGER>(std::move(store), save_boards, wire_boards);
}

std::unique_ptr<SAVED_GAME_OBJECT> load_tactics_member(ZIP_ARCHIVE& archive)
{
    // A member that cannot be read leaves the store of a new game after the store's own report.
    return own(std::unique_ptr<TACTICS>(new (std::nothrow) TACTICS(&archive, loaded_version())), save_tactics,
               wire_tactics);
}

std::unique_ptr<SAVED_GAME_OBJECT> load_training_member(ZIP_ARCHIVE& archive)
{
    return own(std::unique_ptr<TRAINING_MANAGER>(new (std::nothrow) TRAINING_MANAGER(&archive)), save_training,
               wire_training);
}

std::unique_ptr<SAVED_GAME_OBJECT> load_stadium_member(ZIP_ARCHIVE&)
{
    // The archive is not read here; the stadium manager is told only the version of the saved
    // game, which a new game leaves out.
    return stadium_member(create_stadium_manager(loaded_version()));
}

// Made by the same call as for a new game, without the archive or the saved version; the host
// country below is treated alike.
std::unique_ptr<SAVED_GAME_OBJECT> load_friendly_member(ZIP_ARCHIVE&) { return friendly_member(create_friendly()); }

std::unique_ptr<SAVED_GAME_OBJECT> load_host_country_member(ZIP_ARCHIVE&)
{
    return host_country_member(create_host_country());
}

std::unique_ptr<SAVED_GAME_OBJECT> load_fixture_member(ZIP_ARCHIVE&)
{
    // The calendar files its fixtures by key-nation group: as in a new game, the key-nation table and its
    // slots come before it (a calendar read without them refuses every fixture of a later group).
    if (!setup_key_nations(&key_nation_creators()) || !assign_key_nation_slots()) return nullptr;
    // The year comes from game_state().today, so the saved game's date must be restored before
    // this member is loaded; unlike in a new game, the version is passed too.
    return fixture_member(create_fixture_manager(game_state().today.year, loaded_version()));
}

// The running game's typed accessors, beside the members that own those stores.
CONTRACT_MANAGER* GAME::contract_manager() { return owned_store<CONTRACT_MANAGER>(*this, "CONTRACT_MANAGER"); }
// The row's name and the type have to match the member that was put there: with a mismatch
// owned_store gives null. The table's member keeps the ownership, so the pointer is good only as
// long as that member lives.
HUMAN_MANAGER* GAME::human_manager() { return owned_store<HUMAN_MANAGER>(*this, "HUMAN_MANAGER"); }
MANAGER_MANAGER* GAME::manager_manager() { return owned_store<MANAGER_MANAGER>(*this, "MANAGER_MANAGER"); }
