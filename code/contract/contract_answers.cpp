#include "code/contract/contract_answers.h"

#include <algorithm>

#include "code/contract/contract_manager.h"
#include "code/database/records/people_records.h"

namespace {

void move_mood(STAFF_CONTRACT& contract, int change)
{
    contract.contentment = static_cast<std::int8_t>(std::clamp(contract.contentment + change, -100, 100));
}

}  // namespace

STAFF_CONTRACT* CONTRACT_ANSWERS::with_club(const STAFF& person, const CLUB& club) const
{
    return const_cast<STAFF_CONTRACT*>(contracts_.get_contract_with_club(person, club));
}

bool CONTRACT_ANSWERS::get_player_value(const STAFF& person, const CLUB& club, std::int32_t* value) const
{
    if (value) *value = contracts_.get_player_value(person, &club, 0, -1, 0);
    return true;
}

void CONTRACT_ANSWERS::set_automatic_asking_price(const STAFF& person, const CLUB& club) const
{
    if (STAFF_CONTRACT* contract = with_club(person, club))
        contract->listing_flags = static_cast<std::uint8_t>(contract->listing_flags | contract_automatic_price);
}

int CONTRACT_ANSWERS::assess_squad_status(const STAFF& person, const STAFF_CONTRACT& contract) const
{
    return ::assess_squad_status(&person, &contract);
}

void CONTRACT_ANSWERS::add_training_grievance(const STAFF& person, const CLUB& club) const
{
    STAFF_CONTRACT* contract = with_club(person, club);
    if (!contract) return;
    contract->add_grievances(grievance_unhappy_with_training, nullptr);
    move_mood(*contract, -5);
}

bool CONTRACT_ANSWERS::remove_grievances(const STAFF& person, std::int32_t bits) const
{
    STAFF_CONTRACT* contract = contracts_.get_contract(person.id);
    if (!contract || (contract->grievances & bits) == 0) return false;
    contract->remove_grievances(static_cast<std::uint32_t>(bits));
    return true;
}

void CONTRACT_ANSWERS::change_mood(const STAFF& person, int change) const
{
    if (STAFF_CONTRACT* contract = contracts_.get_contract(person.id)) move_mood(*contract, change);
}

bool CONTRACT_ANSWERS::has_upset_flags(const STAFF& person, const CLUB& club, std::uint32_t bits) const
{
    const STAFF_CONTRACT* contract = with_club(person, club);
    return contract && (contract->get_upset_flags() & bits) != 0;
}

void CONTRACT_ANSWERS::add_upset_flags(const STAFF& person, const CLUB& club, std::uint32_t bits) const
{
    if (STAFF_CONTRACT* contract = with_club(person, club)) contract->add_upset_flags(bits);
}

void CONTRACT_ANSWERS::clear_upset_flags(const STAFF& person, const CLUB& club, std::uint32_t bits) const
{
    if (STAFF_CONTRACT* contract = with_club(person, club)) contract->clear_upset_flags(bits);
}

std::uint32_t CONTRACT_ANSWERS::get_grievances(const STAFF& person, const CLUB& club) const
{
    const STAFF_CONTRACT* contract = with_club(person, club);
    return contract ? static_cast<std::uint32_t>(std::int32_t{contract->grievances}) : 0;
}

void CONTRACT_ANSWERS::add_grievances(const STAFF& person, const CLUB& club, std::uint32_t bits) const
{
    if (STAFF_CONTRACT* contract = with_club(person, club)) contract->add_grievances(bits, nullptr);
}

void CONTRACT_ANSWERS::remove_grievances(const STAFF& person, const CLUB& club, std::uint32_t bits) const
{
    if (STAFF_CONTRACT* contract = with_club(person, club)) contract->remove_grievances(bits);
}
