// The transfer screens that other subsystems open (the contract screens, the profile screen), and the
// part-exchange pick list of the club screens that the bid screen opens.
#pragma once

#include <cstdint>
#include <memory>

class TRANSFER_OFFER;

// Installed by the transfer screens. Default: no transfer screen exists, so nothing opens (0).
class TRANSFER_SCREEN_OPENERS {
public:
    virtual ~TRANSFER_SCREEN_OPENERS() = default;
    // The bid screen for the player, over the live offer in `slot` (-1 a new bid).
    virtual int open_transfer_bid_screen(std::int32_t /*player*/, std::int32_t /*slot*/) const { return 0; }
    // The confirmation before a decision: `working` 1 when the manager's working offer is the one confirmed,
    // `kind` as the confirmation dialog's (1 submit, 2 cancel, 27 reject a loan, 28 negotiate, 29 accept,
    // 35 delay), `slot` the live offer (-1 none).
    virtual int open_offer_confirm_dialog(int /*working*/, int /*kind*/, std::int32_t /*slot*/) const { return 0; }
    // What became of the offer in `slot` since the caller knew it by `transfer_id`.
    virtual int open_bid_outcome_dialog(std::int32_t /*slot*/, std::int32_t /*transfer_id*/) const { return 0; }
    // Takes a part-exchange player out of the offer in `slot` once the manager confirms.
    virtual int open_exchange_removal_dialog(std::int32_t /*slot*/, std::int32_t /*person*/) const { return 0; }
    // Why the club may not buy (mode 0), loan (1), trial (2) or sign (3) the player.
    virtual int open_cannot_sign_dialog(std::int32_t /*player*/, std::int32_t /*club*/, std::int16_t /*reason*/,
                                        int /*mode*/) const
    {
        return 0;
    }
};

// The club screens' pick list of the bidding club's players for a part exchange: choosing one appends him to
// the working offer's part-exchange list, lowers the fee by his value (not below 0) and closes the list.
// Default: no pick list exists, so "Exchange" is dimmed and nothing opens (0).
class PART_EXCHANGE_PICKER {
public:
    virtual ~PART_EXCHANGE_PICKER() = default;
    virtual bool available() const { return false; }
    virtual int open_part_exchange_picker(std::shared_ptr<TRANSFER_OFFER>& /*working_offer*/) const { return 0; }
};

// The loan screens: a new loan offer for a player, the loan and trial confirmation (the trial dialog asks it),
// and ending a loan early. Installed by the transfer screens. Default: none exists, so nothing opens (0).
class LOAN_SCREEN_OPENERS {
public:
    virtual ~LOAN_SCREEN_OPENERS() = default;
    virtual int open_loan_bid_screen(std::int32_t /*player*/) const { return 0; }
    virtual int open_trial_confirm_dialog(std::int32_t /*person*/, int /*weeks*/) const { return 0; }
    // `slot` the loan offer answered (-1 a new offer).
    virtual int open_loan_confirm_dialog(std::int32_t /*person*/, int /*month*/, int /*year*/, int /*share*/, int /*cup*/,
                                         int /*parent*/, std::int32_t /*slot*/) const
    {
        return 0;
    }
    virtual int open_end_loan_dialog(std::int32_t /*player*/) const { return 0; }
};
