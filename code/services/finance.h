// What club finances offer the game shell: the currency in which money is shown. Installed by the shell.
#pragma once

// Defaults: money is shown in pounds (currency 0) and a change of currency is not taken up.
class CURRENCY_SERVICES {
public:
    virtual ~CURRENCY_SERVICES() = default;
    // Shows money in the currency 0-25 from now on.
    virtual void set_currency(int /*currency*/) const {}
    // The currency money is shown in.
    virtual int shown_currency() const { return 0; }
};
