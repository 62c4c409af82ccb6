// What the retirements and new players ask of the subsystems that keep per-person data, when a person
// retires, leaves his jobs or is reborn. Default: none of those subsystems keeps anything of him, so there is
// nothing to drop and nobody lists him; the set-up file's confidences, agreed
// transfers and loans are not taken up.
#pragma once

#include <cstdint>

struct STAFF;
struct CLUB;
struct DATE;

class REGEN_WORLD_CALLS {
public:
    virtual ~REGEN_WORLD_CALLS() = default;
    // Takes him off every national team list.
    virtual void remove_from_national_lists(const STAFF&) const {}
    // Whether a club's shortlist wants him; takes him off every shortlist (his club's counter to 100).
    virtual bool is_shortlisted(const STAFF&) const { return false; }
    virtual void remove_from_shortlists(const STAFF&) const {}
    // His staff history, his open bans and ban history, his absence and dispute, the fog's knowledge of him and
    // the human managers' private names for him.
    virtual void clear_staff_history(const STAFF&) const {}
    virtual void clear_discipline(const STAFF&) const {}
    virtual void end_absence_and_dispute(const STAFF&) const {}
    virtual void forget_person(const STAFF&) const {}

    // The player set-up file's real-world situations: the board's confidence in a club's manager, a transfer
    // agreed for a date (fee -1 his value, wage -1 the buyer's usual offer) and a loan between two dates.
    virtual void set_manager_confidence(const CLUB&, int /*confidence*/) const {}
    virtual void add_agreed_transfer(const STAFF&, const CLUB& /*buyer*/, const DATE& /*date*/, std::int32_t /*fee*/,
                                     std::int32_t /*wage*/, int /*years*/) const {}
    virtual void add_agreed_loan(const STAFF&, const CLUB& /*borrower*/, const DATE& /*start*/, const DATE& /*end*/) const {}
};
