/*
 * Answers two questions for the news: what state a cup round's draw is in, and what the text of a
 * competition news type says. Registration hands over two renderers, and the one defined here
 * switches on the item's type, finds the competition object named in its fields and lets that
 * object write into the caller's text. Mode 0 asks for the headline. A text call returns 0 when it
 * cannot write, and the draw state falls back to 0 in the same way.
 */
#include "code/comp/news_answers.h"

#include <algorithm>
#include <vector>

#include "base/comp_text.h"
#include "base/report.h"
#include "code/comp/comp.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_stats.h"
#include "code/comp/comp_util.h"
#include "code/comp/cup.h"
#include "code/comp/fix_man.h"
#include "code/comp/news_comp_texts.h"
#include "code/news/news_item.h"
#include "code/news/news_text.h"
#include "code/news/news_text_parts.h"

namespace {

// Returns 0, the failure result of the text functions, so that a case can report and leave in one
// statement.
int report_failure(int line_of_note)
{
    debug_text("NEWS_ITEM::get_text: failure %d", line_of_note);
    REPORT_ERROR();
    return 0;
}

COMP* comp_object(std::int32_t id) { return id >= 0 ? get_comp_object(id) : nullptr; }

int render_competition_type(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    switch (item.type_id) {
    case 12: {
        COMP* comp = comp_object(item.fields[1]);
        if (!comp) return report_failure(1567);
        comp->describe_team_fate(item.fields[0], static_cast<std::int8_t>(item.fields[3]),
                                 static_cast<std::int8_t>(item.fields[2]), static_cast<std::int16_t>(item.fields[4]),
                                 nullptr, 0, item.fields[5], 0, mode, text);
        return 1;
    }
    case 16: {
        COMP* comp = comp_object(item.fields[1]);
        if (!comp) return 0;
        FIXTURE fixture{};
        // Fields 0 to 4 are read directly by the call below, so the fixture's own fields are taken
        // from index 5.
        std::uint8_t next = 5;
        load_fixture_from_news(item, fixture, next);
        comp->describe_team_fate(item.fields[0], static_cast<std::int8_t>(item.fields[2]), fixture.stage_index,
                                 fixture.caption_code, &fixture, static_cast<std::int16_t>(item.fields[23]),
                                 item.fields[4], static_cast<std::int8_t>(item.fields[3]), mode, text);
        return 1;
    }
    case 26:
    case 35: {
        COMP* comp = comp_object(item.fields[0]);
        if (!comp) return 0;
        if (item.type_id == 26) comp->compose_prize_money_text(item, mode, text);
        else comp->compose_forced_move_text(item, mode, text);
        return 1;
    }
    case 31: {
        COMP* comp = comp_object(item.fields[1]);
        if (!comp) return 0;
        comp->compose_tv_money_text(item, mode, text);
        return 1;
    }
    case 1001: {
        // The headline needs only the competition's record, so it can be written without a
        // competition object. The body comes from the object's statistics and fails when either is
        // absent.
        if (mode == 0) {
            const news_text::NAME name = news_text::comp_short(news_text::comp(item.fields[0]));
            news_text::set(text, "New {}<%s - competition name>{} record", name.grammar, name.grammar, name.text);
            text.add_hot_word(name.text, link_competition, item.fields[0]);
            return 1;
        }
        COMP* comp = comp_object(item.fields[0]);
        if (!comp || !comp->stats) return report_failure(2897);
        return comp->stats->compose_record_news(&item, &text);
    }
    default: return report_failure(4646);
    }
}

}  // namespace

void register_comp_news_texts(NEWS_TEXT_REGISTRY& registry)
{
    registry.set_competition_texts(render_comp_news_text, render_competition_type);
}

int cup_draw_state(std::int32_t comp_id, std::int32_t round_code, std::int32_t stage, std::int32_t round)
{
    COMP* comp = get_comp_object(comp_id);
    if (!comp) return 0;
    if (stage != -1) {
        // Both limits are tested because the stage is used as an index into stages, and a slot
        // inside the range can still be empty.
        if (stage < 0 || stage > comp->last_stage || stage >= static_cast<std::int32_t>(comp->stages.size())) return 0;
        comp = comp->stages[static_cast<std::size_t>(stage)].get();
        if (!comp) return 0;
    }
    if (comp->kind != comp_kind_cup || comp->round_code != round_code) return 0;
    const CUP* cup = dynamic_cast<const CUP*>(comp);
    if (!cup) return 0;
    if (round < 0 || round >= static_cast<std::int32_t>(cup->tie_table.size())) return 0;
    const std::vector<CUP_TIE>& ties = cup->tie_table[static_cast<std::size_t>(round)];
    if (std::all_of(ties.begin(), ties.end(), [](const CUP_TIE& tie) { return tie.state == 3; })) return 2;
    // A round ahead of the current one counts as drawn only once the last tie of the round before
    // it is in state 3. With current_round 1 and round 2, the last tie of round 1 decides.
    if (cup->current_round < round) {
        if (round == 0) return 0;
        const std::vector<CUP_TIE>& before = cup->tie_table[static_cast<std::size_t>(round - 1)];
        if (before.empty() || before.back().state != 3) return 0;
    }
    return 1;
}
