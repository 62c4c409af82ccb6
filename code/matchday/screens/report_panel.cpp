// The match report panel: the logged events of a match as report texts under minute labels. On the match
// screen it reads the live commentary's log and lists the periods already completed; on the match details
// screen it loads the match's log from the event files into a commentary of its own, kept in variable 45
// for the life of the screen.
#include <algorithm>
#include <cstring>
#include <memory>

#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/graphics.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/langlib.h"
#include "base/report.h"
#include "base/utils.h"
#include "code/comp/fix_man.h"
#include "code/matchday/match_day.h"
#include "code/matchday/match_events.h"
#include "code/matchday/match_stats_block.h"
#include "code/matchday/screens/match_panels.h"
#include "code/matchday/screens/match_screens.h"
#include "code/services/match_events.h"

namespace {

// Turns a match's event log into a two-column table of minute labels and report texts.
// draw_match_report_panel first finds the commentary that holds the log, the running match's or
// one loaded from storage and held by the screen. match_report_rows then filters the log and asks
// for each event's text through a callback, so that it needs no knowledge of the commentary
// itself. The panel passes handler_text with a REPORT_CONTEXT for this and lays out the rows it
// gets back.
std::int16_t report_panel_ink(std::uint16_t colour) { return static_cast<std::int16_t>(colour); }

// Carries what handler_text needs through the untyped context pointer. It owns nothing, and comp
// is -1 when the panel has no fixture.
struct REPORT_CONTEXT {
    MATCH_EVENT_HANDLER* handler;
    const MATCH_STATS_BLOCK* block;
    std::int32_t comp;
};

// The context must point to a REPORT_CONTEXT, as the cast cannot check it. False means that the
// event has no such part, which ends its text.
bool handler_text(void* context, const MATCH_EVENT& event, int part, std::string& text)
{
    const auto* c = static_cast<REPORT_CONTEXT*>(context);
    return c->handler->get_report_text(event, c->block, c->comp, part, text);
}

// The last minute (exclusive) listed at a period end; -1 none, a large value every event.
int listed_until(int period_end)
{
    // At 990 the stored minutes 0 to 44 are listed, shown as 1 to 45. At 495 the limit of 0 lets
    // no event through, since no period has been completed yet.
    switch (period_end) {
    case 495: return 0;
    case 990: return 45;
    case 1155: return 90;
    case 1320: return 105;
    default: return 1 << 20;
    }
}

void empty_area(std::int32_t upper, std::int32_t lower)
{
    AREA_REQUEST area;
    area.x1 = 110, area.y1 = static_cast<std::int16_t>(upper), area.x2 = 780, area.y2 = static_cast<std::int16_t>(lower);
    screen_manager().add_area(area);
}

// The details screen's commentary with the match's log loaded; null when there is no log.
MATCH_EVENT_HANDLER* stored_report_handler(const MATCH_STATS_BLOCK& block)
{
    // A redraw finds the commentary here and does not load the log again.
    if (auto* held = static_cast<MATCH_EVENT_HANDLER*>(screen_manager().get_var_pointer(match_var::report_handler)))
        return held;
    auto handler = std::make_unique<MATCH_EVENT_HANDLER>(false);
    EVENT_LOG_REF ref;
    static_assert(sizeof ref == sizeof block.event_log);
    // The block keeps the reference in a field of another type, so it is copied bytewise; the
    // assertion stops the build if the sizes ever part.
    std::memcpy(&ref, &block.event_log, sizeof ref);
    // On failure the new commentary is deleted on return and nothing is stored, so the next draw
    // tries again.
    if (!handler->load_event_log(ref)) return nullptr;
    // The screen owns the loaded commentary: it goes with the screen however the screen goes.
    return screen_manager().set_var_owned(match_var::report_handler, std::move(handler));
}

}  // namespace

std::uint16_t report_colour(int event_id)
{
    // The top bit of the sixteen is dropped before comparing, so 40790 is coloured like 8022.
    // Unlisted numbers get the light grey at the end.
    const int id = event_id & 0x7FFF;
    if (id == 8022 || id == 8023 || id == 8142 || id == 8200) return rgb_to_pixel(0, 192, 0);
    if (id == 8140 || id == 8143 || id == 8192 || (id >= 8211 && id <= 8219) || id == 8468) return rgb_to_pixel(0, 150, 255);
    if (id == 8141) return colour_orange;
    if (id >= 8181 && id <= 8184) return colour_red;
    if (id == 8185) return colour_yellow;
    return rgb_to_pixel(192, 192, 192);
}

// Keeps the log's order and gives one row to each part of an event's text. The label stands on the
// first row of a minute and is left empty on the rows after it, including those of later events in
// the same minute.
std::vector<REPORT_ROW> match_report_rows(const MATCH_EVENT* log, int length, int period_end, REPORT_TEXT text, void* context,
                                          std::int32_t language)
{
    std::vector<REPORT_ROW> rows;
    const int until = listed_until(period_end);
    // -1 cannot equal a stored minute of 0, so the first minute gets its label.
    int last_label = -1;
    for (int n = 0; n < length; ++n) {
        const MATCH_EVENT& event = log[n];
        // Skips the event instead of ending the loop, so a later entry with a lower minute is
        // still listed.
        if (event.minute >= until) continue;
        const std::size_t first = rows.size();
        std::string part;
        // Runs until the callback returns false, so a callback that never did so would keep it
        // going for ever.
        for (int p = 0; text(context, event, p, part); ++p) {
            char cell[2100];
            format_message(cell, " %s", part.c_str());
            rows.push_back({"", cell, report_colour(event.id)});
        }
        // An event without text adds no row and must not use up the label. If the first of two
        // events at 11 has none, the second still gets "12 min".
        if (rows.size() == first || event.minute == last_label) continue;
        last_label = event.minute;
        char label[100];
        if (language == LANGUAGE_FRENCH) format_message(label, "%s min", get_ordinal_text(static_cast<std::uint32_t>(event.minute + 1), 2));
        else format_message(label, "<%d - minutes> min", event.minute + 1);
        rows[first].label = label;
    }
    return rows;
}

void draw_match_report_panel(std::int32_t upper, std::int32_t lower)
{
    const MATCH_STATS_BLOCK* block = panel_block();
    if (!block) return;
    MATCH_EVENT_HANDLER* handler = nullptr;
    const bool live = panel_is_live();
    if (live) {
        const MATCH_DAY_MATCH* m = day_match(screen_manager().get_var(match_var::match));
        handler = m && m->engine ? commentary_of(*m->engine) : nullptr;
        if (!handler) {
            REPORT_ERROR();
            empty_area(upper, lower);
            return;
        }
    } else {
        // Quick play is tested first, so no load is tried for such a match. The assignment in the
        // condition sets the handler for the code below.
        if (block->quick_play || !(handler = stored_report_handler(*block))) {
            panel_message("There is no match report available.", upper, lower);
            return;
        }
    }
    const FIXTURE* fixture = panel_fixture();
    REPORT_CONTEXT context{handler, block, fixture ? fixture->comp_id : -1};
    // The length is clamped to the log's capacity so that the loop cannot read past it. A stored
    // match passes period end 0, which lists the whole log.
    const std::vector<REPORT_ROW> rows = match_report_rows(handler->log.data(), std::clamp<int>(handler->log_length, 0, event_log_capacity),
                                                           live ? block->period_end : 0, handler_text, &context, get_language());
    if (rows.empty()) {
        panel_message("There is no match report available.", upper, lower);
        return;
    }
    static const std::uint8_t weights[2] = {1, 5};
    const int fit = (lower - upper - 16) / std::max(1, text_height(2));
    // Short reports are filled up to 20 rows with blank cells: 7 rows get 13 blank ones, 30 get
    // none.
    const int count = std::max<int>(20, static_cast<int>(rows.size()));
    AREA_REQUEST table;
    table.x1 = 110, table.y1 = static_cast<std::int16_t>(upper), table.x2 = 780, table.y2 = static_cast<std::int16_t>(lower);
    table.columns = 2;
    table.column_weights = weights;
    // At least one row and at most what the eight-bit field can hold.
    table.rows = static_cast<std::uint8_t>(std::clamp(fit, 1, 255));
    const std::int16_t area = screen_manager().add_area(table);
    for (int r = 0; r < count; ++r) {
        if (r < static_cast<int>(rows.size())) {
            const REPORT_ROW& row = rows[static_cast<std::size_t>(r)];
            screen_manager().add_cell_text(area, 0, r, 0, 0, text_centred, 2, report_panel_ink(colour_yellow),
                                           row.label.c_str());
            screen_manager().add_cell_text(area, 1, r, 0, 0, 0, 2, report_panel_ink(row.colour), row.text.c_str());
        } else {
            screen_manager().add_cell_text(area, 0, r, 0, 0, text_centred, 3, report_panel_ink(colour_yellow), "");
            screen_manager().add_cell_text(area, 1, r, 0, 0, 0, 2, report_panel_ink(colour_light_grey), "");
        }
    }
}

// Lets go of the held commentary, after which the next draw of a stored match has to load its log
// again.
void free_report_handler() { screen_manager().set_var(match_var::report_handler, 0); }
