// Money values: every amount is held in base units (pounds) and shown in the display currency chosen in the
// game settings, rounded to a step that suits its size.
#pragma once

#include <cstdint>

using CURRENCY = std::int8_t;
inline constexpr int currency_count = 26;

// Money flags, shared by the operations below (other bits have no effect here).
inline constexpr int MONEY_FULL = 0x02;
inline constexpr int MONEY_COARSE_STEPS = 0x04;
inline constexpr int MONEY_FINE_STEPS = 0x08;
inline constexpr int MONEY_EXACT = 0x20;

// Round figures offered by the search filters.
inline constexpr std::int32_t MONEY_PRESETS[7] = {100000, 250000, 500000, 1000000, 2000000, 5000000, 10000000};

// The display currency in force; filled wholly by set_currency.
struct CURRENCY_SETTINGS {
    std::int8_t current = -1;
    double exchange_rate = 1.0;
    double round_factor = 1.0;
    double step_unit = 1.0;
    char leading_symbol[16] = "";
    char trailing_symbol[50] = "";
    char grouping_separator = ',';
    char decimal_separator = '.';
    int group_four_digits_off = 0;
    char thousand_suffix[50] = "";
    char million_suffix[50] = "";
    char billion_suffix[50] = "";
    char trillion_suffix[50] = "";
};
const CURRENCY_SETTINGS& get_currency_settings();
// Back to "no currency set" (a second game in the same process).
void reset_currency_settings();

struct CASH {
    std::int32_t amount = 0;

    CASH() = default;
    explicit CASH(std::int32_t value) : amount(value) {}

    std::int64_t get_display_amount(int flags) const;
    void set_display_amount(std::int64_t display_amount);
    void step_up(int flags);
    void step_down(int flags);
    void set_preset_amount(int index);
    void set_from_list(int index, const std::int32_t* list, int count);
    int get_text(char* text, int capacity, int flags) const;
};

int set_currency(CURRENCY currency);
CURRENCY get_currency();
int get_currency_name(char* text, int capacity, CURRENCY currency);
int get_currency_symbol_length();
// Writes the money text of a display amount (capacity at least 25; callers pass 64). A negative amount is
// written as its magnitude with a leading "-". 1 when written, 0 on bad arguments.
int format_money(char* text, int capacity, std::int64_t display_amount, int flags);
std::int64_t get_money_step(std::int64_t display_amount, int flags);
