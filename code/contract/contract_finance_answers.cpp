/*
 * Answers wage questions from the contract records as they stand at the call. The two bool queries
 * return false without a contract and leave the caller's wage untouched; a null pointer asks only
 * whether one exists.
 */
#include "code/contract/contract_finance_answers.h"

#include "code/contract/contract_manager.h"
#include "code/database/records/people_records.h"

bool CONTRACT_FINANCE_ANSWERS::get_wage_with_club(const STAFF& person, const CLUB& club, std::int32_t* wage) const
{
    const STAFF_CONTRACT* contract = contracts_.get_contract_with_club(person, club);
    if (!contract) return false;
    if (wage) *wage = contract->wage;
    return true;
}

// The wage the person would ask of the club, as the contract table of a new game estimates it.
std::int32_t CONTRACT_FINANCE_ANSWERS::estimate_wage_demand(const STAFF& person, const CLUB& club) const
{
    return static_cast<std::int32_t>(STAFF_CONTRACT::estimate_wage_demand(person, &club, 0, 255, 11, 0));
}

std::int32_t CONTRACT_FINANCE_ANSWERS::get_loan_wage(const STAFF& person, const CLUB& club) const
{
    const STAFF_CONTRACT* loan = contracts_.get_loan_contract(person.id);
    // Compares records, not clubs: a borrower whose look-up finds the loan itself gets 0, while
    // the parent club finds the main contract and gets the loan's wage.
    if (!loan || contracts_.get_contract_with_club(person, club) == loan) return 0;
    return loan->wage;
}

bool CONTRACT_FINANCE_ANSWERS::get_main_contract_wage(const STAFF& person, std::int32_t* wage) const
{
    if (!contracts_.get_contract(person)) return false;
    if (wage) *wage = contracts_.get_wage(person);
    return true;
}
