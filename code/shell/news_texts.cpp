#include "code/shell/news_texts.h"

#include "base/comp_text.h"
#include "code/comp/news_answers.h"
#include "code/comp/squad_manager.h"
#include "code/comp/uefa_seeding.h"
#include "code/finance/discipline.h"
#include "code/finance/finance.h"
#include "code/matchday/weather.h"
#include "code/news/news_item.h"
#include "code/news/news_text.h"
#include "code/people/news_injury_text.h"
#include "code/manager/job_market_news.h"
#include "code/manager/manager_manager.h"
#include "code/shell/game_members.h"
#include <utility>
#include "code/news/news_stories.h"
#include "code/comp/reserves.h"
#include "code/news/notes.h"
#include "code/people/injury.h"
#include "code/transfer/rules/transfer_rules.h"

namespace {

template <void (*WRITE)(const NEWS_ITEM&, int, char*, int)>
int buffer_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    char buffer[2000] = {};
    WRITE(item, mode, buffer, sizeof buffer);
    return text.set_text(buffer);
}

}  // namespace

void register_news_text_functions(NEWS_TEXT_REGISTRY& registry)
{
    register_comp_news_texts(registry);
    for (int type : {6009, 6010, 6011, 6012, 6013, 6015, 6016, 6019, 6024})
        registry.register_function(type, [](const NEWS_ITEM& item, int mode, COMP_TEXT& text) {
            return get_finance_news_text(item, mode, text);
        });
    registry.register_function(2002, [](const NEWS_ITEM& item, int mode, COMP_TEXT& text) {
        return get_discipline().get_ban_news_text(item, mode != 0, text);
    });
    registry.register_function(24, write_squad_numbers_news_text);
    registry.register_function(25, write_registration_news_text);
    registry.register_function(47, UEFA_SEEDING::write_qualifiers_news_text);
    registry.register_function(2, buffer_text<&WEATHER::get_postponed_news_text>);
    registry.register_function(42, buffer_text<&WEATHER::get_abandoned_news_text>);
    registry.register_function(diary_news_type, &NOTES::render_diary_news);
    registry.register_function(2000, &render_injury_news);
    registry.register_function(6000, &render_manager_departure);
    registry.register_function(6008, &render_release_reaction);
    registry.register_function(6029, &render_board_ultimatum);
    registry.register_function(5008, &render_board_memo);
    registry.register_function(6003, &render_application_answer);
    registry.register_function(6023, &render_appointment);
    registry.register_function(6005, &render_job_offer);
    registry.register_function(6006, &render_job_rumour);
    registry.register_function(6007, &render_position_review);
    // The boards' own items are worded by the running manager manager (their statements read its records).
    using BOARD_TEXT = int (MANAGER_MANAGER::*)(const NEWS_ITEM&, int, COMP_TEXT&);
    const std::pair<int, BOARD_TEXT> board_texts[] = {{6001, &MANAGER_MANAGER::get_board_expectations_news_text},
                                                      {6014, &MANAGER_MANAGER::get_fa_expectations_text},
                                                      {6002, &MANAGER_MANAGER::get_confidence_update_text}};
    for (const auto& [type, write] : board_texts)
        registry.register_function(type, [write](const NEWS_ITEM& item, int mode, COMP_TEXT& text) {
            MANAGER_MANAGER* boards = running_manager_manager();
            if (!boards) {
                text.clear();
                return 0;
            }
            return (boards->*write)(item, mode, text);
        });
    registry.register_function(2001, [](const NEWS_ITEM& item, int mode, COMP_TEXT& text) {
        return INJURY::get_recovery_news_text(item, mode, text);
    });
    register_story_texts(registry);
    registry.register_function(news_reserve_result, &RESERVES::compose_reserve_match_text);
    registry.register_function(4018, &get_transfer_deadline_news_text);
}
