/*
 * Answers from the contract manager's present state: a loan through the person's slot, an accepted
 * offer by walking the offer list.
 */
#include "code/contract/contract_lookups.h"

#include <cstring>

#include "base/blob_list.h"
#include "code/contract/contract_manager.h"
#include "code/database/records/records.h"

const STAFF_CONTRACT* CONTRACT_LOOKUP_ANSWERS::get_loan_contract(const STAFF& person) const
{
    return contracts_.get_loan_contract(person.id);
}

std::int32_t CONTRACT_LOOKUP_ANSWERS::find_accepted_contract_offer(const STAFF& person) const
{
    for (const BLOB_NODE* node = contracts_.offers().head; node; node = node->next) {
        CONTRACT_OFFER offer;
        std::memcpy(&offer, node->item(), sizeof offer);
        // The first accepted offer in list order wins.
        if (offer.terms.person == person.id && offer.state == 2) return offer.terms.club;
    }
    return -1;
}

// The :: reaches the free function; unqualified, the call would recurse into this method.
void CONTRACT_LOOKUP_ANSWERS::get_morale_description(const STAFF& person, char* text, int length) const
{
    ::get_morale_description(person, text, length);
}
