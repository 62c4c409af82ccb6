// Money values, the display currencies and the money text.
#include "code/finance/cash.h"

#include <cstring>
#include <string>

#include "base/report.h"

namespace {

// Converts stored 32-bit amounts into figures of the chosen display currency, rounds them to a
// readable step and writes them as text. One table row describes each currency, and set_currency
// copies a row into the shared settings that the conversions, steps and formatting all read. A
// change of currency therefore alters how every amount is shown without touching the stored
// values. Setting or stepping an amount goes the other way, from a display figure back to the
// stored one.
struct CURRENCY_ROW {
    const char* name;
    double exchange_rate;
    double round_factor;
    double step_unit;
    const char* leading;
    const char* trailing;
    char grouping;
    char decimal;
    int four_digit_off;
    const char* suffixes[4];
};

// "\xA3" is the pound sign, "\xA5" the yen sign, "\xA4" the euro sign of the game's fonts.
const CURRENCY_ROW currency_rows[currency_count] = {
    {"\xA3", 1.0, 1.0, 1, "\xA3", "", ',', '.', 0, {"K", "M", "B", "T"}},
    {"Peso", 1.49, 1.5, 1, "$", "", '.', '.', 0, {"K", "M", "B", "T"}},
    {"Aus$", 2.49, 2.5, 1, "$", "", ',', '.', 0, {"K", "M", "B", "T"}},
    {"BFr", 64.26, 50.0, 100, "", " BF", '.', '.', 0, {" K BF", " M BF", " B BF", " T BF"}},
    {"Real", 2.73, 3.0, 1, "R$", ",00", '.', ',', 0, {"K", "M", "B", "T"}},
    {"Kuna", 12.11, 10.0, 10, "", " Kn", '.', ',', 1, {" K", " mil.", " B", " T"}},
    {"DKr", 11.88, 10.0, 10, "", "DKr", '.', ',', 0, {"K Dkr", "M Dkr", "B Dkr", "T Dkr"}},
    {"\xA4uro", 1.55, 1.5, 1, "\xA4", "", ',', '.', 0, {"K", "M", "B", "T"}},
    {"Markka", 9.47, 10.0, 10, "", " mk", ',', '.', 1, {"K", "M", "B", "T"}},
    {"FFr", 10.45, 10.0, 10, "", " FF", '.', ',', 1, {" KF", " MF", " BF", " TF"}},
    {"DM", 3.11, 3.0, 1, "", " DM", '.', ',', 1, {" T DM", " M DM", " B DM", " Tr DM"}},
    {"DFl", 3.51, 3.0, 1, "f ", ",-", '.', '.', 0, {"K", "M", "B", "T"}},
    {"Drachma", 534.88, 550.0, 100, "", "Dr", ',', ',', 0, {"Xil.", "Ek.", "B", "T"}},
    {"IR\xA3", 1.25, 1.0, 1, "IR \xA3", "", ',', '.', 0, {"K.", "M", "B", "T"}},
    {"Lira", 3083.93, 3000.0, 1000, "Lit. ", "", '.', ',', 0, {"K", "m", "M", "T"}},
    {"\xA5", 157.94, 150.0, 100, "\xA5", "", ',', '.', 0, {"K", "M", "B", "T"}},
    {"NKr", 13.08, 15.0, 10, "Kr ", "", ',', ',', 0, {" K", " M", " B", " T"}},
    {"Zloty", 6.59, 5.0, 10, "", " zl", '.', '.', 0, {" tys", " mln", " B", " T"}},
    {"Escudo", 0.31839, 0.25, 1, "", " c", '.', ',', 0, {" mc", " Mc", " Bc", " Tc"}},
    {"Ruble", 41.71, 50.0, 10, "", " R", ',', '.', 0, {" ths", " million", " B", " T"}},
    {"Pta", 264.53, 250.0, 100, "", " Ptas.", '.', ',', 0, {"K Ptas.", "M Ptas.", "", "T Ptas."}},
    {"SKr", 16.0, 15.0, 10, "", " :-", ' ', ',', 0, {" TKr", " MKr", " BKr", " TKr"}},
    {"SwF", 2.46, 2.5, 1, "", " SwF", ',', '.', 1, {" K", " Mio.", " B", " T"}},
    {"TLira", 932755.62, 1000000.0, 1000000, "", " TL", '.', '.', 0, {" K", " Milyon", " Milyar", " Trilyon"}},
    {"$", 1.62, 1.5, 1, "$", "", ',', '.', 0, {"K", "M", "B", "T"}},
    {"#c6d0#", 1904.0, 2000.0, 2000, "", "#c6d0#", ',', '.', 0,
     {"#cc9c#", "#bc31##b9cc#", "#c2ed##c5b5#", "#c870#"}},
};

CURRENCY_SETTINGS settings;

// The array size is deduced from the field, so a longer text is cut to fit. strncpy writes no
// terminator when the text fills the space, hence the explicit zero in the last place.
template <std::size_t N>
void copy_text(char (&field)[N], const char* text)
{
    std::strncpy(field, text, N - 1);
    field[N - 1] = 0;
}

// Both the conversion and the rounding work on whole numbers. With the default step of 1000, a
// figure of 1499 becomes 1000, 1500 becomes 2000 and 499 becomes 0, so small sums need MONEY_EXACT
// or the fine steps.
std::int64_t rounded_display(std::int32_t amount, int flags)
{
    // The result needs 64 bits: 10000 at the rate of 932755.62 is already about 9.3 billion.
    const auto d = static_cast<std::int64_t>(static_cast<double>(amount) * settings.exchange_rate);
    if (flags & MONEY_EXACT) return d;
    const std::int64_t s = get_money_step(d, flags);
    // A step can come out as 0 when a unit below 1 is truncated, and the next line divides by it.
    if (s <= 0) return d;
    return (d + s / 2) / s * s;
}

// Truncates, as the conversion to display does, so the two are not exact inverses. A figure of 100
// at a rate of 1.49 is stored as 67, which converts back to 99. The quotient must fit in 32 bits.
void store_display(CASH& cash, std::int64_t display)
{
    cash.amount = static_cast<std::int32_t>(static_cast<double>(display) / settings.exchange_rate);
}

}  // namespace

// Hands out the live settings by reference, so a caller who keeps it sees later currency changes.
const CURRENCY_SETTINGS& get_currency_settings() { return settings; }

void reset_currency_settings() { settings = CURRENCY_SETTINGS{}; }

// The currency number is the row index, so the table must stay in the order of the CURRENCY
// values. An invalid number is reported and leaves the present currency in force.
int set_currency(CURRENCY currency)
{
    if (currency < 0 || currency >= currency_count) {
        REPORT_ERROR();
        return 0;
    }
    const CURRENCY_ROW& row = currency_rows[currency];
    // The new settings are filled in a local copy and assigned in one go at the end, so fields
    // without a table column get their defaults, not the previous currency's values.
    CURRENCY_SETTINGS next;
    next.current = currency;
    next.exchange_rate = row.exchange_rate;
    next.round_factor = row.round_factor;
    next.step_unit = row.step_unit;
    copy_text(next.leading_symbol, row.leading);
    copy_text(next.trailing_symbol, row.trailing);
    next.grouping_separator = row.grouping;
    next.decimal_separator = row.decimal;
    next.group_four_digits_off = row.four_digit_off;
    copy_text(next.thousand_suffix, row.suffixes[0]);
    copy_text(next.million_suffix, row.suffixes[1]);
    // This may be empty, as it is for the peseta row; format_money takes that as the sign to write
    // billions as whole millions.
    copy_text(next.billion_suffix, row.suffixes[2]);
    copy_text(next.trillion_suffix, row.suffixes[3]);
    settings = next;
    return 1;
}

CURRENCY get_currency() { return settings.current; }

// Works for any currency in the table, not just the current one. The buffer must hold at least 50
// characters, however short the name is.
int get_currency_name(char* text, int capacity, CURRENCY currency)
{
    if (!text || capacity < 50 || currency < 0 || currency >= currency_count) {
        REPORT_ERROR();
        return 0;
    }
    std::strncpy(text, currency_rows[currency].name, static_cast<std::size_t>(capacity) - 1);
    text[capacity - 1] = 0;
    return 1;
}

// Counts bytes of the leading symbol only, so it is 0 for currencies that write theirs after the
// number.
int get_currency_symbol_length() { return static_cast<int>(std::strlen(settings.leading_symbol)); }

// Finds the first band whose upper bound covers the figure, with bounds and steps both scaled by
// the currency's unit. With coarse steps and unit 1, 10000 steps by 1000 and 10001 by 2000; with
// unit 10 the first band reaches 100000 and steps by 10000. Bounds must stay in ascending order,
// and coarse wins if both flags are set.
std::int64_t get_money_step(std::int64_t display_amount, int flags)
{
    const double u = settings.step_unit;
    const double d = static_cast<double>(display_amount);
    struct BAND {
        double bound;
        double step;
    };
    static constexpr BAND coarse[] = {{10000, 1000},    {30000, 2000},     {100000, 5000},
                                      {250000, 10000},  {1000000, 25000},  {5000000, 100000},
                                      {20000000, 250000}, {50000000, 500000}};
    static constexpr BAND fine[] = {{10, 1},       {100, 5},       {250, 10},      {1000, 25},
                                    {5000, 100},   {20000, 250},   {50000, 500},   {100000, 5000}};
    if (flags & MONEY_COARSE_STEPS) {
        for (const BAND& band : coarse)
            if (d <= band.bound * u) return static_cast<std::int64_t>(band.step * u);
        return static_cast<std::int64_t>(1000000 * u);
    }
    if (flags & MONEY_FINE_STEPS) {
        for (const BAND& band : fine)
            if (d <= band.bound * u) return static_cast<std::int64_t>(band.step * u);
        // The fine table ends at 100000, so the search carries on in the coarse one from index 3,
        // the first bound above that. A figure of 200000 with unit 1 gets a step of 10000.
        for (std::size_t i = 3; i < std::size(coarse); ++i)
            if (d <= coarse[i].bound * u) return static_cast<std::int64_t>(coarse[i].step * u);
        return static_cast<std::int64_t>(1000000 * u);
    }
    // With neither flag the step is a flat 1000, not scaled by the currency's unit.
    return 1000;
}

int format_money(char* text, int capacity, std::int64_t display_amount, int flags)
{
    if (!text || capacity < 25) {
        REPORT_ERROR();
        return 0;
    }
    const CURRENCY_SETTINGS& c = settings;
    std::string out;
    // An overdrawn figure is written as its magnitude after a "-".
    std::int64_t d = display_amount;
    if (d < 0) {
        out += '-';
        // The lowest 64-bit value has no positive counterpart, so negating it would overflow.
        d = d == INT64_MIN ? INT64_MAX : -d;
    }
    // The decimal digits, at most 15 of them, highest first.
    std::string digits;
    std::int64_t rest = d;
    // Fifteen digits keep the magnitude below at 4 or less, which is the last entry of the suffix
    // list.
    while (rest > 0 && digits.size() < 15) {
        digits.insert(digits.begin(), static_cast<char>('0' + rest % 10));
        rest /= 10;
    }
    const int n = static_cast<int>(digits.size());
    // Zero yields no digits in the loop above, so it is written out here.
    if (n == 0) {
        out += c.leading_symbol;
        out += '0';
        out += c.trailing_symbol;
    } else if (flags & MONEY_FULL) {
        out += c.leading_symbol;
        const bool plain_four = n == 4 && c.group_four_digits_off == 1;
        for (int i = 0; i < n; ++i) {
            // A separator goes in wherever a multiple of three digits remains: 1234567 gets one
            // before the 2 and one before the 5. Currencies with the four-digit setting write 1234
            // unbroken but still group 12345.
            if (i > 0 && (n - i) % 3 == 0 && !plain_four) out += c.grouping_separator;
            out += digits[static_cast<std::size_t>(i)];
        }
        out += c.trailing_symbol;
    } else if (n <= 3) {
        out += c.leading_symbol;
        out += digits;
        out += c.trailing_symbol;
    } else {
        const int magnitude = (n - 1) / 3;  // 1 thousands .. 4 trillions
        const char* suffixes[5] = {"", c.thousand_suffix, c.million_suffix, c.billion_suffix, c.trillion_suffix};
        out += c.leading_symbol;
        if (magnitude == 3 && c.billion_suffix[0] == 0) {
            // Whole millions, grouped, when the currency has no billion suffix.
            const int whole = n - 6;
            for (int i = 0; i < whole; ++i) {
                // With 10 to 12 digits, 4 to 6 remain here, so one separator is enough:
                // 12345678901 becomes 12.345 followed by the million suffix.
                if (i == whole - 3) out += c.grouping_separator;
                out += digits[static_cast<std::size_t>(i)];
            }
            out += c.million_suffix;
        } else {
            const int lead = (n - 1) % 3 + 1;
            out.append(digits, 0, static_cast<std::size_t>(lead));
            // At least three digits follow the leading group, so both fraction digits exist. They
            // are cut, not rounded: 1999000 gives 1.99 million.
            std::string fraction = digits.substr(static_cast<std::size_t>(lead), 2);
            // Trailing zeros go in two stages: "50" becomes "5", "00" becomes "0" and is then
            // cleared, while "05" stays, giving 1.05.
            if (fraction[1] == '0') fraction.pop_back();
            if (fraction == "0") fraction.clear();
            if (!fraction.empty()) {
                out += c.decimal_separator;
                out += fraction;
            }
            // The trailing symbol isn't added after a suffix; a currency that wants it there has
            // it inside the suffix, as " M DM" does.
            out += suffixes[magnitude];
        }
    }
    // Applies to the whole text, including a space used as grouping separator, so callers must
    // expect "|" wherever the table has a space.
    for (char& ch : out)
        if (ch == ' ') ch = '|';
    // Text too long for the buffer is cut and the call still returns 1.
    const std::size_t length = std::min(out.size(), static_cast<std::size_t>(capacity) - 1);
    std::memcpy(text, out.data(), length);
    text[length] = 0;
    return 1;
}

std::int64_t CASH::get_display_amount(int flags) const { return rounded_display(amount, flags); }

void CASH::set_display_amount(std::int64_t display_amount) { store_display(*this, display_amount); }

void CASH::step_up(int flags)
{
    const std::int64_t d = rounded_display(amount, flags);
    // Adding 1 picks the band above when the figure sits on a bound. With coarse steps and unit 1,
    // 10000 goes up to 12000, and step_down from 12000 returns to 10000.
    const std::int64_t s = get_money_step(d + 1, flags);
    store_display(*this, d + s);
}

void CASH::step_down(int flags)
{
    const std::int64_t d = rounded_display(amount, flags);
    // Here the figure itself picks the band, so 10000 goes down by 1000 to 9000. There is no lower
    // limit: 0 goes to -1000.
    const std::int64_t s = get_money_step(d, flags);
    store_display(*this, d - s);
}

void CASH::set_preset_amount(int index)
{
    // The bounds repeat the count of 7 passed below, so a longer preset list needs both changed.
    if (index < 0 || index > 6) {
        REPORT_ERROR();
        return;
    }
    set_from_list(index, MONEY_PRESETS, 7);
}

void CASH::set_from_list(int index, const std::int32_t* list, int count)
{
    if (!list || index < 0 || index >= count) {
        REPORT_ERROR();
        return;
    }
    // Uses the rounded factor in place of the exact rate so that list entries show as round sums:
    // 1000 at a factor of 10 becomes 10000, where the rate of 11.88 would give 11880. The exact
    // rate then converts it for storage, giving 841.
    const auto figure = static_cast<std::int64_t>(static_cast<double>(list[index]) * settings.round_factor);
    store_display(*this, figure);
}

int CASH::get_text(char* text, int capacity, int flags) const
{
    // The same flags serve twice, first to choose the rounding and then to choose the layout.
    return format_money(text, capacity, get_display_amount(flags), flags);
}
