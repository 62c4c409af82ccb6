// What the club finances offer: money texts and the clubs' spending limits. Installed by the shell.
#pragma once

#include <cstdint>
#include <cstdio>

struct STAFF;
struct CLUB;

// Defaults: money is shown as a plain number behind the pound sign, and no club has finances.
class FINANCE_SERVICES {
public:
    virtual ~FINANCE_SERVICES() = default;
    // The amount as shown in the chosen currency (flag 0x20: not rounded to the display step).
    virtual std::int64_t get_display_amount(std::int64_t amount, int /*flags*/) const { return amount; }
    // The money text of a display amount (flags 6 long, 5 short); default "£1234".
    virtual void format_money(char* text, int length, std::int64_t amount, int /*flags*/) const
    {
        if (text && length > 0) std::snprintf(text, static_cast<std::size_t>(length), "\xA3%lld", static_cast<long long>(amount));
    }
    // Whether the club has finances of its own (a reserve or B club uses its parent's).
    virtual bool has_club_finance(const CLUB&) const { return false; }
    // The money the club can spend on the person at a squad status (255 assessed); -1 without finances.
    virtual std::int64_t get_transfer_budget(const CLUB&, const STAFF*, int /*squad_status*/) const { return -1; }
};
