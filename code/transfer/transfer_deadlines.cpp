/*
 * Turns the yearless dates of transfer windows into real dates around a given day and picks those
 * that give news on it. find_deadline_news tries an entry in up to three months through
 * get_window_date and stops at the first match. An opening date gives news on its own day alone.
 */
#include "code/transfer/transfer_deadlines.h"

DATE get_window_date(const TRANSFER_WINDOW_DATE& entry, int year)
{
    return DATE::DATE_from_dmy(entry.day, static_cast<std::int8_t>(entry.month), static_cast<std::uint16_t>(year), entry.weekday);
}

std::vector<DEADLINE_NEWS> find_deadline_news(const DATE& today, std::span<const TRANSFER_WINDOW_DATE* const> entries)
{
    const int month = today.get_month();
    // On 1 January 2005 months is 11, 0, 1 and offsets -1, 0, 0, so a deadline on 31 December is
    // placed in 2004 and found to be yesterday.
    const int months[3] = {month == 0 ? 11 : month - 1, month, month == 11 ? 0 : month + 1};
    const int offsets[3] = {month == 0 ? -1 : 0, 0, month == 11 ? 1 : 0};
    const DATE yesterday = today.subtract_days(1);
    const DATE next_week = today.add_days(7);
    std::vector<DEADLINE_NEWS> news;
    for (const TRANSFER_WINDOW_DATE* entry : entries) {
        if (!entry) continue;
        const bool closing = entry->is_start == 0;
        for (int k = 0; k < 3; ++k) {
            if (entry->month != months[k]) continue;
            const int year = today.year + offsets[k];
            const DATE when = get_window_date(*entry, year);
            if (when == today) {
                news.push_back({entry, closing ? deadline_today : window_opens, year, false});
                break;
            }
            if (closing && when == yesterday) {
                news.push_back({entry, deadline_passed, year, entry->owner != 0});
                break;
            }
            if (closing && when == next_week) {
                news.push_back({entry, deadline_next_week, year, false});
                break;
            }
        }
    }
    return news;
}
