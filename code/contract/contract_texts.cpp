// The texts of a contract: wage, status, expiry, bonuses, release clauses and squad status.
#include <cstdint>
#include <cstring>

#include "base/langlib.h"
#include "base/report.h"
#include "code/services/contracts.h"
#include "code/services/finance.h"
#include "code/services/game_options.h"
#include "code/services/service_slot.h"

namespace {

// Zero and negative lengths become 0, so a negative length cannot turn into a huge unsigned size.
std::size_t size_of(int length) { return length > 0 ? static_cast<std::size_t>(length) : 0; }

// Callers hand the result to format_message as the format itself, so these names must stay free of
// percent signs. An unknown type yields a readable text instead of null.
const char* bonus_name(int type)
{
    switch (type) {
    case bonus_goal: return "Goal Bonus";
    case bonus_assist: return "Assist Bonus";
    case bonus_clean_sheet: return "Clean Sheet Bonus";
    default: return "Invalid bonus type";
    }
}

// Used as a format string in the same way as the bonus names, so a percent sign in a name would be
// read as a conversion.
const char* clause_name(int type)
{
    switch (type) {
    case clause_non_promotion: return "Non Promotion Release Clause";
    case clause_minimum_fee: return "Minimum Fee Release Clause";
    case clause_non_playing: return "Non Playing Release Clause";
    case clause_relegation: return "Relegation Release Clause";
    case clause_manager_job: return "Manager Job Release Clause";
    default: return "Invalid clause type";
    }
}

// The amount first goes through get_display_amount and is then formatted. Both calls must get the
// same flags, so that the figure and the way it is written agree.
void money_text(char* text, std::size_t size, std::int64_t amount, int flags)
{
    const FINANCE_SERVICES& finance = service<FINANCE_SERVICES>();
    finance.format_money(text, static_cast<int>(size), finance.get_display_amount(amount, flags), flags);
}

}  // namespace

void get_bonus_type_name(int type, char* text, int length)
{
    // A null buffer or a length below 1 leaves everything untouched; callers get no sign of it.
    if (text && length > 0) format_message(text, size_of(length), bonus_name(type));
}

void get_release_clause_type_name(int type, char* text, int length)
{
    if (text && length > 0) format_message(text, size_of(length), clause_name(type));
}

void STAFF_CONTRACT::get_release_clause_name(int type, char* text, int length) const
{
    get_release_clause_type_name(type, text, length);
}

// Treats the stored wage as weekly and scales it to the unit chosen in the game options. Style 0
// gives the bare amount, 2 the short suffix, and every other value the long one.
void STAFF_CONTRACT::get_wage_text(char* text, int length, int style, int money_flags) const
{
    if (!text || length <= 0) return;
    const int unit = service<GAME_OPTION_SERVICES>().wage_display_unit();
    // Widened to 64 bits before the multiplication, so 52 times a large wage does not overflow.
    std::int64_t amount = wage;
    int flags = 8;
    // A month counts as four weeks and a year as 52: a wage of 1000 shows as 4000 a month but
    // 52000 a year, so twelve months do not add up to the annual figure.
    if (unit == wage_display_monthly) amount *= 4;
    if (unit == wage_display_annual) {
        amount *= 52;
        flags = 4;
    }
    char money[200];
    // The caller's flags are merged with the unit's own by OR, so a caller can add a bit but
    // cannot clear the 8 or 4 set here.
    money_text(money, sizeof money, amount, flags | money_flags);
    const std::size_t size = size_of(length);
    if (style == 0) {
        format_message(text, size, "%s", money);
    } else if (style == 2) {
        if (unit == wage_display_monthly) format_message(text, size, "<%s wage amount> p/m", money);
        else if (unit == wage_display_annual) format_message(text, size, "<%s wage amount> p/a", money);
        else format_message(text, size, "<%s wage amount> p/w", money);
    } else {
        if (unit == wage_display_monthly) format_message(text, size, "<%s wage amount> per month", money);
        else if (unit == wage_display_annual) format_message(text, size, "<%s wage amount> per annum", money);
        else format_message(text, size, "<%s wage amount> per week", money);
    }
}

void STAFF_CONTRACT::get_status_text(char* text, int length) const
{
    if (!text || length <= 0) return;
    // Three types have a fixed wording; every other type, fixed term included, shows its end date.
    switch (get_type()) {
    case contract_rolling: format_message(text, size_of(length), "Rolling"); return;
    case contract_expired: format_message(text, size_of(length), "Contract Expired"); return;
    // The empty argument feeds the %s inside the tag; dropping it would leave the conversion
    // without a value.
    case contract_free: format_message(text, size_of(length), "Free<%s - COMMENT - on a free transfer>", ""); return;
    default: {
        const DATE end = end_date;
        char date[200] = "";
        end.format_short_numeric(date, sizeof date, 3);
        // strncpy writes no terminator when the date fills the count, so the next line sets it.
        // With a length of 1 nothing is copied and the text is empty.
        std::strncpy(text, date, size_of(length) - 1);
        text[length - 1] = '\0';
    }
    }
}

void STAFF_CONTRACT::get_expiry_text(char* text, int length, int short_form) const
{
    if (!text || length <= 0) return;
    // The month form needs short_form to be exactly 1 and a fixed-term contract. Everything else
    // falls through to get_status_text, so rolling or expired contracts keep their wording.
    if (short_form == 1 && get_type() == contract_fixed_term) {
        static const char* const formats[12] = {
            "Jan <%2d - Year>", "Feb <%2d - Year>", "Mar <%2d - Year>", "Apr <%2d - Year>",
            "May <%2d - Year>", "Jun <%2d - Year>", "Jul <%2d - Year>", "Aug <%2d - Year>",
            "Sep <%2d - Year>", "Oct <%2d - Year>", "Nov <%2d - Year>", "Dec <%2d - Year>"};
        const DATE end = end_date;
        // January sits at index 0, so the month is taken as counted from 0, and the remainder
        // keeps 12 or more inside the table. The %2d is a minimum width: a four-digit year is
        // still written in full.
        format_message(text, size_of(length), formats[end.get_month() % 12], static_cast<int>(end.year));
        return;
    }
    get_status_text(text, length);
}

void STAFF_CONTRACT::get_bonus_text(int type, char* text, int length, int name_only) const
{
    if (!text || length <= 0) return;
    char name[200];
    get_bonus_type_name(type, name, sizeof name);
    if (name_only == 1) {
        format_message(text, size_of(length), "%s", name);
        return;
    }
    char money[200];
    // The range check keeps an unknown type from reading outside the array; -1 stands in for the
    // amount, as it does for a bonus the contract does not carry.
    const std::int32_t amount = type >= 0 && type < bonus_count ? bonuses[type] : -1;
    money_text(money, sizeof money, amount, 10);
    format_message(text, size_of(length), "<%s cash amount> <%s - bonus name>", money, name);
}

// Picks one abbreviation by priority: minimum fee, then non-promotion and relegation, then manager
// job, then a dash. The result is the state of the clause shown, with 0 for none.
std::uint8_t STAFF_CONTRACT::get_release_clause_abbreviation(char* text, int length)
{
    // A buffer under 20 characters is reported and left unwritten, and the result is the same 0 as
    // for a contract without a clause.
    if (!text || length < 20) {
        REPORT_ERROR();
        return 0;
    }
    const std::size_t size = size_of(length);
    static const char* const min_fee = "Min.Fee<%s - COMMENT, Minimum fee release clause, max 8 characters>";
    static const char* const non_pro = "Non Pro.<%s - COMMENT, Non Promotion release clause, max 8 characters>";
    static const char* const relegation = "Rlg.<%s - COMMENT, Relegation release clause, max 8 characters>";
    static const char* const both =
        "NP & Rlg<%s - COMMENT, Non Promotion and Relegation release clauses, max 8 characters>";
    static const char* const manager = "Man.<%s - COMMENT, Manager Job release clause, max 8 characters>";
    const std::uint8_t np = release_clauses[clause_non_promotion];
    const std::uint8_t rl = release_clauses[clause_relegation];
    if (release_clauses[clause_minimum_fee] != 0) {
        // This writes to the contract: any nonzero state becomes clause_held, which is why the
        // method cannot be const.
        release_clauses[clause_minimum_fee] = clause_held;
        format_message(text, size, min_fee, "");
        return clause_held;
    }
    if (np != 0) {
        if (rl != 0) {
            // When both clauses exist a triggered one is shown alone, non-promotion first. Held
            // non-promotion with triggered relegation gives "Rlg." and 2; with neither triggered
            // the joint text and 1 are given.
            if (np == clause_triggered) {
                format_message(text, size, non_pro, "");
                return 2;
            }
            if (rl == clause_triggered) {
                format_message(text, size, relegation, "");
                return 2;
            }
            format_message(text, size, both, "");
            return 1;
        }
        format_message(text, size, non_pro, "");
        return np;
    }
    if (rl != 0) {
        format_message(text, size, relegation, "");
        return rl;
    }
    const std::uint8_t man = release_clauses[clause_manager_job];
    if (man != 0) {
        format_message(text, size, manager, "");
        return man;
    }
    format_message(text, size, "-");
    return 0;
}

int STAFF_CONTRACT::get_squad_status_text(char* text, int length) const
{
    if (!text || length < 20) {
        REPORT_ERROR();
        return 0;
    }
    static const char* const names[] = {"Undefined", "Key", "First Team", "Rotation", "Backup", "Prospect",
                                        "Youngster", "Not Needed"};
    const int status = get_squad_status();
    // Any status from 7 up takes the last name, which keeps the index inside the table of eight.
    format_message(text, size_of(length), names[status >= 7 ? 7 : status]);
    return 1;
}
