/*
 * Answers the program's seeding, squad number and contract services from the stores of the running
 * game, and wraps three of those stores as saved-game objects. Creating or loading the UEFA
 * seeding or the squad manager also installs the services tied to it; destroying the wrapper
 * destroys the store and takes the services away again, provided that store is still the current
 * one. The answer objects keep no state and share the global store pointers, which they read at
 * each call.
 */
#include "code/shell/seeding_members.h"

#include <functional>

#include "code/comp/comp.h"
#include "code/comp/comp_objects.h"
#include "code/comp/conmebol_seeding.h"
#include "code/comp/news_answers.h"
#include "code/comp/squad_manager.h"
#include "code/comp/uefa_seeding.h"
#include "code/contract/contract_manager.h"
#include "code/database/records/database_tables.h"
#include "code/news/news_item.h"
#include "code/services/competitions.h"
#include "code/services/continental_places.h"
#include "code/services/contracts.h"
#include "code/services/news_decisions.h"
#include "code/services/ruling_bodies.h"
#include "code/services/seeding.h"
#include "code/services/awards.h"
#include "code/services/service_slot.h"
#include "code/services/squad_contracts.h"
#include "code/shell/game_session.h"
#include "code/shell/game_members.h"

namespace {

// One object answers for four services. As it looks up the stores at each call, it follows
// whichever is current and can still be called while there is none.
class SEEDING_ANSWERS : public SEEDING_CALLS,
                        public CONTINENTAL_SEEDING_SERVICES,
                        public CONTINENTAL_PLACES_SERVICES,
                        public SEEDING_DAY_CALLS {
public:
    // Without a seeding it returns false and leaves both outputs untouched. Either pointer may be
    // null when the caller wants just one of the numbers.
    bool get_nation_places(const NATION& nation, int* european_cup, int* uefa_cup) const override
    {
        if (!uefa_seeding) return false;
        std::uint8_t a = 1, b = 1;
        uefa_seeding->get_nation_places(&nation, &a, &b);
        if (european_cup) *european_cup = a;
        if (uefa_cup) *uefa_cup = b;
        return true;
    }
    void assign_comp_squad_numbers(COMP& comp, int flag, int forced) const override
    {
        // This answer is wired with the seeding but served by the squad manager, so the call does
        // nothing until that exists.
        if (squad_manager) squad_manager->assign_comp_squad_numbers(comp, flag, forced);
    }
    void record_cup_semi_finalists(std::int32_t comp, std::int32_t first, std::int32_t second) const override
    {
        if (uefa_seeding) uefa_seeding->record_cup_semi_finalists(comp, first, second);
    }
    // A year of 0 or less counts as not computed and gives -1, as does a missing seeding.
    int last_computed_year() const override { return uefa_seeding && uefa_seeding->year > 0 ? uefa_seeding->year : -1; }
    void uefa_seeding_update(int flag) const override
    {
        if (uefa_seeding) uefa_seeding->update(flag);
    }
};
const SEEDING_ANSWERS seeding_answers;

// What the news responses ask of the seeding and the squad manager; the other answers keep their defaults.
class SEEDING_RESPONSES : public COMP_RESPONSE_CALLS {
public:
    std::int32_t last_seeding_year() const override { return uefa_seeding && uefa_seeding->year > 0 ? uefa_seeding->year : -1; }
    void assign_division_squad_numbers(std::int32_t club) const override
    {
        const CLUB* record = database_tables().clubs.get(club);
        COMP* division = record ? get_comp_object(record->division) : nullptr;
        if (squad_manager && division) squad_manager->assign_comp_squad_numbers(*division, 0, 1);
    }
    void register_european_squad(std::int32_t club, std::int32_t phase) const override
    {
        if (CLUB* record = database_tables().clubs.get(club); record && squad_manager) ::register_european_squad(record, phase, 0);
    }
    int cup_draw_state(std::int32_t comp, std::int32_t round_code, std::int32_t stage, std::int32_t round) const override
    {
        // Without the leading colons this would call itself for ever, as the member has the same
        // name and parameters.
        return ::cup_draw_state(comp, round_code, stage, round);
    }
    // Where the club screens answer a request, it stays open for the manager's own answer (his Respond, or the
    // automatic answer while he is away); otherwise it is answered as it reaches him.
    void answer_squad_news(NEWS_ITEM& item) const override
    {
        const NEWS_RESPONSE_SCREENS& screens = service<NEWS_RESPONSE_SCREENS>();
        // An item of type 24 waits only if squad_numbers is set, and one of type 25 only if
        // squad_registration is; other types go straight on to the side effect.
        if ((item.type_id == 24 && screens.squad_numbers) || (item.type_id == 25 && screens.squad_registration)) return;
        run_squad_news_side_effect(item);
    }
    int award_nomination_count(std::int32_t set_index, std::int32_t award_index) const override
    {
        return service<AWARD_DAY_CALLS>().award_nomination_count(set_index, award_index);
    }
};
const SEEDING_RESPONSES seeding_responses;

class SQUAD_NUMBER_ANSWERS : public SQUAD_NUMBER_SERVICES {
public:
    bool uses_squad_numbers(const CLUB& club) const override { return ::uses_squad_numbers(&club, nullptr) != 0; }
    int get_squad_number(const STAFF& person, const CLUB& club) const override
    {
        return SQUAD_MANAGER::get_squad_number(&person, &club);
    }
    void assign_squad_numbers(const CLUB& club) const override
    {
        // The interface gives a const club but the manager takes a writable pointer; writing
        // through the cast is valid only if the club object itself was not defined const.
        if (squad_manager) squad_manager->assign_club_squad_numbers(const_cast<CLUB*>(&club), 0);
    }
};
const SQUAD_NUMBER_ANSWERS squad_number_answers;

// The squad numbers in the running game's contract table.
class SQUAD_CONTRACTS : public SQUAD_CONTRACT_CALLS {
public:
    // A null view turns the call into a plain test for the contract. When there is no contract the
    // view is left as it was, so the result has to be checked before reading it.
    bool view_contract(std::int32_t person, bool loan, SQUAD_CONTRACT_VIEW* view) const override
    {
        CONTRACT_MANAGER* contracts = running_contract_manager();
        const STAFF_CONTRACT* contract = !contracts ? nullptr : loan ? contracts->get_loan_contract(person) : contracts->get_contract(person);
        if (!contract) return false;
        if (view) {
            view->club = contract->club;
            view->number = contract->squad_number;
            view->type = contract->type_flags & contract_type_mask;
            view->status = contract->get_squad_status();
        }
        return true;
    }
    bool set_contract_number(std::int32_t person, bool loan, std::int8_t number) const override
    {
        CONTRACT_MANAGER* contracts = running_contract_manager();
        STAFF_CONTRACT* contract = !contracts ? nullptr : loan ? contracts->get_loan_contract(person) : contracts->get_contract(person);
        if (!contract) return false;
        contract->squad_number = number;
        return true;
    }
};
const SQUAD_CONTRACTS squad_contracts;

// The answer objects live as long as the program, so the pointers handed over stay valid however
// often the services are switched. With false, each service is handed null instead.
void wire_seedings(bool on)
{
    install_service<SEEDING_CALLS>(on ? &seeding_answers : nullptr);
    install_service<CONTINENTAL_SEEDING_SERVICES>(on ? &seeding_answers : nullptr);
    install_service<CONTINENTAL_PLACES_SERVICES>(on ? &seeding_answers : nullptr);
    install_service<SEEDING_DAY_CALLS>(on ? &seeding_answers : nullptr);
    install_service<COMP_RESPONSE_CALLS>(on ? &seeding_responses : nullptr);
}

void wire_squads(bool on)
{
    install_service<SQUAD_NUMBER_SERVICES>(on ? &squad_number_answers : nullptr);
    install_service<SQUAD_CONTRACT_CALLS>(on ? &squad_contracts : nullptr);
}

// Ties a store's life to an object of the saved game: the end function runs when the object is
// destroyed and may be empty, while the save function must hold a target, as calling an empty one
// throws.
class MEMBER : public SAVED_GAME_OBJECT {
public:
    MEMBER(std::function<int(ZIP_ARCHIVE&)> save, std::function<void()> end) : save_(std::move(save)), end_(std::move(end)) {}
    ~MEMBER() override
    {
        if (end_) end_();
    }
    int save_to_disk(ZIP_ARCHIVE& archive, int, int) const override { return save_(archive); }

private:
    std::function<int(ZIP_ARCHIVE&)> save_;
    std::function<void()> end_;
};

std::unique_ptr<SAVED_GAME_OBJECT> uefa_member(UEFA_SEEDING* store)
{
    if (!store) return nullptr;
    wire_seedings(true);
    // Saving uses the seeding that is current at that time, not the captured one, and returns 1
    // when there is none.
    return std::make_unique<MEMBER>([](ZIP_ARCHIVE&) { return uefa_seeding ? uefa_seeding->save_to_disk() : 1; },
                                    [store] {
                                        // If another seeding has taken this one's place, that
                                        // seeding and the wiring belong to a newer member. Without
                                        // this test, destroying the old member after creating the
                                        // new one would remove both.
                                        if (uefa_seeding != store) return;
                                        destroy_uefa_seeding();
                                        wire_seedings(false);
                                    });
}

std::unique_ptr<SAVED_GAME_OBJECT> conmebol_member(CONMEBOL_SEEDING* store)
{
    if (!store) return nullptr;
    return std::make_unique<MEMBER>([](ZIP_ARCHIVE&) { return conmebol_seeding ? conmebol_seeding->save_to_disk() : 1; },
                                    [store] {
                                        if (conmebol_seeding == store) destroy_conmebol_seeding();
                                    });
}

std::unique_ptr<SAVED_GAME_OBJECT> squad_member(SQUAD_MANAGER* store)
{
    if (!store) return nullptr;
    wire_squads(true);
    // The squad manager writes into the archive it is given, while the two seedings save without
    // it.
    return std::make_unique<MEMBER>([](ZIP_ARCHIVE& archive) { return squad_manager ? squad_manager->save_to_disk(archive) : 1; },
                                    [store] {
                                        if (squad_manager != store) return;
                                        destroy_squad_manager();
                                        wire_squads(false);
                                    });
}

}  // namespace

std::unique_ptr<SAVED_GAME_OBJECT> create_uefa_seeding_member() { return uefa_member(create_uefa_seeding()); }
std::unique_ptr<SAVED_GAME_OBJECT> create_conmebol_seeding_member() { return conmebol_member(create_conmebol_seeding()); }
std::unique_ptr<SAVED_GAME_OBJECT> create_squad_manager_member() { return squad_member(create_squad_manager()); }
// Loading makes the seeding by the same call as a new game; the archive is not used here.
std::unique_ptr<SAVED_GAME_OBJECT> load_uefa_seeding_member(ZIP_ARCHIVE&) { return uefa_member(create_uefa_seeding()); }
std::unique_ptr<SAVED_GAME_OBJECT> load_conmebol_seeding_member(ZIP_ARCHIVE&)
{
    // The seeding is created for the version of the saved game, so the session must hold that
    // version before this call.
    return conmebol_member(create_conmebol_seeding(game_session().save_game_version));
}
std::unique_ptr<SAVED_GAME_OBJECT> load_squad_manager_member(ZIP_ARCHIVE& archive)
{
    return squad_member(create_squad_manager(&archive));
}

void run_continental_entry()
{
    if (conmebol_seeding) conmebol_seeding->update(0);
}

