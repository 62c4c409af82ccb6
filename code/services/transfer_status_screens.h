// The transfer market's dialogs that the club screens and the contract screens open for one person.
#pragma once

#include <cstdint>

// Installed by the transfer screens. Default: none of these screens exists, so nothing opens (0).
class TRANSFER_STATUS_SCREENS {
public:
    virtual ~TRANSFER_STATUS_SCREENS() = default;
    // The asking price, squad status and transfer status of a person of the manager's club.
    virtual int open_set_staff_transfer_status_screen(std::int32_t /*person*/) const { return 0; }
    // Putting him on (or taking him off) the transfer list (`list` 0) or the loan list (1).
    virtual int open_listing_dialog(std::int32_t /*person*/, int /*list*/) const { return 0; }
    // Releasing him on a free transfer, his contract paid off.
    virtual int open_release_dialog(std::int32_t /*person*/) const { return 0; }
    // The proposed transfer regulations (the contract screens' link).
    virtual int open_transfer_regulations_screen() const { return 0; }
};
