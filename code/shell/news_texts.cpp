/*
 * Fills the news renderer's registry with the functions that word news items, keyed by news type
 * number. Such a function is later handed the item, a mode and the COMP_TEXT to fill, and answers
 * with an int. Entries that need a running object fetch it when the text is asked for, not at
 * registration, so the registry can be filled before those objects exist. Where that lookup can
 * give null, the entry clears the text and returns 0.
 */
#include "code/shell/news_texts.h"
#include "code/award/award_news.h"
#include "code/award/award_shortlist.h"
#include "code/award/records/club_records.h"

#include "base/comp_text.h"
#include "code/comp/news_answers.h"
#include "code/comp/squad_manager.h"
#include "code/comp/uefa_seeding.h"
#include "code/finance/awol.h"
#include "code/contract/contract_manager.h"
#include "code/finance/discipline.h"
#include "code/finance/dispute.h"
#include "code/finance/fine.h"
#include "code/finance/finance.h"
#include "code/matchday/weather.h"
#include "code/news/news_item.h"
#include "code/media/media.h"
#include "code/media/media_texts.h"
#include "code/news/news_text.h"
#include "code/people/coach_report.h"
#include "code/people/news_injury_text.h"
#include "code/people/physio_report.h"
#include "code/people/player_regen.h"
#include "code/manager/job_market_news.h"
#include "code/manager/manager_manager.h"
#include "code/shell/game_members.h"
#include <utility>
#include "code/news/news_stories.h"
#include "code/comp/reserves.h"
#include "code/comp/national/national_teams.h"
#include "code/news/notes.h"
#include "code/people/injury.h"
#include "code/transfer/rules/transfer_rules.h"
#include "code/transfer/transfer_manager.h"
#include "code/scouting/scout_work.h"
#include "code/scouting/scout_manager.h"
#include "code/scouting/scout_watch.h"

namespace {

// Adapts a writer that fills a character buffer to the form the registry takes. The writer is a
// template argument, not a parameter, so each instantiation is a plain function with the
// registry's signature and needs no captured state.
template <void (*WRITE)(const NEWS_ITEM&, int, char*, int)>
int buffer_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    // Zeroed first, so a writer that puts nothing in leaves an empty string and not stray stack
    // bytes. The writer is told the size, 2000 bytes including the closing zero, and has to keep
    // within it.
    char buffer[2000] = {};
    WRITE(item, mode, buffer, sizeof buffer);
    // The buffer ends with this call, so the text has to be handed over to the COMP_TEXT here.
    // What set_text answers becomes the answer of the whole entry.
    return text.set_text(buffer);
}

}  // namespace

// The literal type numbers are each entered once across this function, its two tables and the
// finance loop. The number ranges do not follow the owning class: 3011 and 3020 belong to the
// transfer market and 4024 to the contracts. Search the whole function before giving a number to a
// new type.
void register_news_text_functions(NEWS_TEXT_REGISTRY& registry)
{
    // The competitions enter their own types through this call, so their numbers do not appear
    // here and have to be looked up there before a new one is chosen.
    register_comp_news_texts(registry);
    registry.register_function(award_news_type, &get_award_news_text);
    registry.register_function(vote_news_type, &get_vote_news_text);
    registry.register_function(club_rec::news_type, [](const NEWS_ITEM& item, int mode, COMP_TEXT& text) {
        // Fetched at each call, because the records object can be made, replaced or ended after
        // the registration. A pointer kept from registration time could outlive its object.
        const CLUB_RECORDS* records = get_club_records();
        if (!records) {
            // The caller's COMP_TEXT may still hold the wording of an earlier item, so it is
            // emptied before 0 is returned. Without this an old text could be shown under this
            // item.
            text.clear();
            return 0;
        }
        return records->get_record_news_text(&item, mode, &text);
    });
    // These nine types share one function, which is not told the type separately and can only tell
    // them apart by the item. The gaps in the run are deliberate entries elsewhere: 6014, 6017,
    // 6018 and 6022 are in the board table below, 6020 belongs to FINE and 6023 to the
    // appointments.
    for (int type : {6009, 6010, 6011, 6012, 6013, 6015, 6016, 6019, 6024})
        registry.register_function(type, [](const NEWS_ITEM& item, int mode, COMP_TEXT& text) {
            return get_finance_news_text(item, mode, text);
        });
    registry.register_function(2002, [](const NEWS_ITEM& item, int mode, COMP_TEXT& text) {
        // The discipline object is fetched when the text is asked for. Its function takes a yes or
        // no where the registry passes a number, so every mode other than 0 counts as yes: 1 and 2
        // give the same text.
        return get_discipline().get_ban_news_text(item, mode != 0, text);
    });
    // Static members can be registered directly like free functions, as no AWOL object is needed
    // for the call. The same holds for the other class functions entered by plain address in this
    // function.
    registry.register_function(3013, &AWOL::get_absence_news_text);
    registry.register_function(3017, &AWOL::get_missed_training_news_text);
    registry.register_function(5007, &AWOL::get_fitness_news_text);
    registry.register_function(scout_started_news, &get_scout_started_news_text);
    registry.register_function(scout_progress_news, &get_scout_progress_news_text);
    registry.register_function(scout_recommended_news, &get_recommended_player_news_text);
    registry.register_function(scout_watch_news, &SCOUT_MANAGER::get_watch_news_text);
    registry.register_function(3014, &FINE::get_reaction_news_text);
    registry.register_function(5012, &FINE::get_coach_report_news_text);
    registry.register_function(6020, &FINE::get_board_concern_news_text);
    registry.register_function(3049, &DISPUTE::get_dispute_news_text);
    registry.register_function(24, write_squad_numbers_news_text);
    registry.register_function(25, write_registration_news_text);
    registry.register_function(47, UEFA_SEEDING::write_qualifiers_news_text);
    // The two weather writers fill a character buffer, so they go through buffer_text. Entering
    // them directly would not compile, as their parameters differ from the registry's.
    registry.register_function(2, buffer_text<&WEATHER::get_postponed_news_text>);
    registry.register_function(42, buffer_text<&WEATHER::get_abandoned_news_text>);
    registry.register_function(diary_news_type, &NOTES::render_diary_news);
    registry.register_function(2000, &render_injury_news);
    registry.register_function(physio_report_news_type, &PHYSIO::get_report_text);
    registry.register_function(coach_report_news_type, &COACH::get_report_text);
    // Free functions word these items about managers and their jobs. The numbers missing between
    // 6000 and 6008, namely 6001, 6002 and 6004, are in the board table below because their
    // functions need the running manager manager.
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
    // These are non-static member functions, so a type number alone is not enough to call them:
    // the loop below wraps each one with the lookup of its object. A new board text needs only a
    // row here, provided it has the BOARD_TEXT signature.
    const std::pair<int, BOARD_TEXT> board_texts[] = {{6001, &MANAGER_MANAGER::get_board_expectations_news_text},
                                                      {6014, &MANAGER_MANAGER::get_fa_expectations_text},
                                                      {6002, &MANAGER_MANAGER::get_confidence_update_text},
                                                      {5004, &MANAGER_MANAGER::get_match_reaction_news_text},
                                                      {6017, &MANAGER_MANAGER::get_fa_assessment_text},
                                                      {6018, &MANAGER_MANAGER::get_supporter_protest_text},
                                                      {6022, &MANAGER_MANAGER::get_board_answer_text},
                                                      {6031, &MANAGER_MANAGER::ultimatum_news_text},
                                                      {6025, &MANAGER_MANAGER::get_fa_answer_text},
                                                      {41, &MANAGER_MANAGER::reschedule_news_text},
                                                      {43, &MANAGER_MANAGER::referee_dismissal_text},
                                                      {6026, &MANAGER_MANAGER::appeal_result_text},
                                                      {6004, &MANAGER_MANAGER::job_offer_to_human_text}};
    // The lambda keeps a copy of the member pointer, since board_texts ends with this function
    // while the registry's entries are called later. A capturing lambda does not convert to a
    // plain function pointer, so the registry has to accept callables that carry state.
    for (const auto& [type, write] : board_texts)
        registry.register_function(type, [write](const NEWS_ITEM& item, int mode, COMP_TEXT& text) {
            // Asked for at each call, so the entry follows the manager manager of the moment.
            // After a new game or a load it reaches the new object without being registered again.
            MANAGER_MANAGER* boards = running_manager_manager();
            if (!boards) {
                text.clear();
                return 0;
            }
            // Calls the row's function on the object just found. For type 6002 this is
            // boards->get_confidence_update_text(item, mode, text), and its answer goes back
            // unchanged.
            return (boards->*write)(item, mode, text);
        });
    registry.register_function(2001, [](const NEWS_ITEM& item, int mode, COMP_TEXT& text) {
        return INJURY::get_recovery_news_text(item, mode, text);
    });
    // Another group that enters its own types. The press stories that follow are registered one by
    // one because they come from the media code.
    register_story_texts(registry);
    // The player and confidence stories are free functions, while those from news_press_club_story
    // on are members of MEDIA. Their types are named constants, so a clash with a literal number
    // used here shows only when the constants' values are compared.
    registry.register_function(news_press_form, &get_player_form_news_text);
    registry.register_function(news_press_outburst, &get_player_outburst_news_text);
    registry.register_function(news_press_thanks, &get_player_thanks_news_text);
    registry.register_function(news_press_apology, &get_player_apology_news_text);
    registry.register_function(news_press_agent, &get_support_demand_news_text);
    registry.register_function(news_press_retort, &get_player_retort_news_text);
    registry.register_function(news_press_confidence, &get_confidence_news_text);
    registry.register_function(news_press_club_story, &MEDIA::compose_club_story_text);
    registry.register_function(news_press_finances, &MEDIA::get_finance_text);
    registry.register_function(news_ban_complaint, &MEDIA::get_ban_complaint_text);
    registry.register_function(news_trophy_celebration, &MEDIA::get_trophy_celebration_text);
    registry.register_function(news_gesture_story, &MEDIA::get_obscene_gesture_text);
    registry.register_function(news_transfer_rumour, &MEDIA::get_transfer_rumour_text);
    registry.register_function(news_signing_celebration, &MEDIA::get_signing_celebration_text);
    registry.register_function(news_sale_unrest, &MEDIA::get_sale_unrest_text);
    registry.register_function(news_press_praise, &MEDIA::get_player_praise_text);
    registry.register_function(news_sending_off_story, &MEDIA::get_sending_off_text);
    registry.register_function(news_first_team_story, &MEDIA::get_first_team_text);
    registry.register_function(news_reserve_result, &RESERVES::compose_reserve_match_text);
    // The national team types are not one unbroken run: 31 and 35 have no entry in this group, and
    // 44 stands apart from the other numbers.
    registry.register_function(29, &NATIONAL_TEAMS::render_squad_news);
    registry.register_function(30, &NATIONAL_TEAMS::render_selection_request);
    registry.register_function(32, &NATIONAL_TEAMS::render_withdrawal_news);
    registry.register_function(33, &NATIONAL_TEAMS::render_call_up_news);
    registry.register_function(34, &NATIONAL_TEAMS::render_replacement_request);
    registry.register_function(44, &NATIONAL_TEAMS::render_qualified_news);
    registry.register_function(36, &NATIONAL_TEAMS::render_match_news);
    // A free function and not a member of TRANSFER_MANAGER, so it is entered on its own although
    // its number falls within the table's range.
    registry.register_function(4018, &get_transfer_deadline_news_text);
    // The transfer market's news of offers and deals.
    const std::pair<int, NEWS_TEXT_FUNCTION> transfer_texts[] = {{4000, &TRANSFER_MANAGER::get_bid_news_text},
                                                                 {4001, &TRANSFER_MANAGER::get_offer_refused_news_text},
                                                                 {4002, &TRANSFER_MANAGER::get_negotiation_news_text},
                                                                 {4003, &TRANSFER_MANAGER::get_offer_accepted_news_text},
                                                                 {4004, &TRANSFER_MANAGER::get_terms_decision_news_text},
                                                                 {4005, &TRANSFER_MANAGER::get_deal_agreed_news_text},
                                                                 {4008, &TRANSFER_MANAGER::get_transfer_completed_news_text},
                                                                 {4012, &TRANSFER_MANAGER::get_contract_talks_news_text},
                                                                 {4014, &TRANSFER_MANAGER::get_move_refused_news_text},
                                                                 {4015, &TRANSFER_MANAGER::get_swap_refused_news_text},
                                                                 {4031, &TRANSFER_MANAGER::get_release_clause_news_text},
                                                                 {4006, &TRANSFER_MANAGER::get_appearance_fee_news_text},
                                                                 {4007, &TRANSFER_MANAGER::get_sell_on_news_text},
                                                                 {4009, &TRANSFER_MANAGER::get_funds_refused_news_text},
                                                                 {4011, &TRANSFER_MANAGER::get_delay_news_text},
                                                                 {4013, &TRANSFER_MANAGER::get_exchange_player_dropped_news_text},
                                                                 {4016, &TRANSFER_MANAGER::get_transfer_cancelled_news_text},
                                                                 {4017, &TRANSFER_MANAGER::get_free_transfer_news_text},
                                                                 {4019, &TRANSFER_MANAGER::get_transfer_agreed_news_text},
                                                                 {4020, &TRANSFER_MANAGER::get_transfer_on_hold_news_text},
                                                                 {4021, &TRANSFER_MANAGER::get_loan_offer_news_text},
                                                                 {4022, &TRANSFER_MANAGER::get_loan_accepted_news_text},
                                                                 {4023, &TRANSFER_MANAGER::get_loan_cancelled_news_text},
                                                                 {4025, &TRANSFER_MANAGER::get_work_permit_delay_news_text},
                                                                 {4026, &TRANSFER_MANAGER::get_work_permit_granted_news_text},
                                                                 {4027, &TRANSFER_MANAGER::get_work_permit_refused_news_text},
                                                                 {4032, &TRANSFER_MANAGER::get_loan_negotiation_news_text},
                                                                 {4035, &TRANSFER_MANAGER::get_fee_share_news_text},
                                                                 {3020, &TRANSFER_MANAGER::get_contract_offer_cancelled_news_text},
                                                                 {3011, &TRANSFER_MANAGER::get_work_permit_renewal_news_text}};
    // Unlike the board texts, these functions already have the registry's form and are passed on
    // without a wrapper. The rows are in no numerical order, and their order has no meaning
    // because each row has its own type.
    for (const auto& [type, write] : transfer_texts) registry.register_function(type, write);
    // The contract news; a demand's text looks at the running contracts to settle the demand.
    registry.register_function(3000, &CONTRACT_MANAGER::get_contract_decision_news_text);
    // These contract texts are static and work without a running contract manager. Only 3010,
    // further down, has to reach the object itself.
    registry.register_function(3005, &CONTRACT_MANAGER::get_contract_expiry_news_text);
    registry.register_function(3006, &CONTRACT_MANAGER::get_leaving_on_free_news_text);
    registry.register_function(3012, &CONTRACT_MANAGER::get_offer_cancelled_news_text);
    registry.register_function(3001, &CONTRACT_MANAGER::get_contract_end_news_text);
    registry.register_function(3004, &CONTRACT_MANAGER::get_trial_cancelled_news_text);
    registry.register_function(4024, &CONTRACT_MANAGER::get_loan_recall_news_text);
    registry.register_function(3009, &CONTRACT_MANAGER::get_assurances_news_text);
    registry.register_function(3007, &CONTRACT_MANAGER::get_transfer_request_news_text);
    registry.register_function(3008, &CONTRACT_MANAGER::get_request_withdrawn_news_text);
    registry.register_function(3050, &CONTRACT_MANAGER::get_transfer_listed_news_text);
    registry.register_function(3010, [](const NEWS_ITEM& item, int mode, COMP_TEXT& text) {
        // The pointer is not const, because wording a demand may change the contracts. Asking for
        // this text is therefore not a mere read, unlike the club records entry, which works on a
        // const object.
        CONTRACT_MANAGER* contracts = running_contract_manager();
        if (!contracts) {
            text.clear();
            return 0;
        }
        return contracts->get_contract_demand_news_text(item, mode, text);
    });
    // The regen class holds its type numbers as its own constants, so the code that creates these
    // items and this registration can share one definition.
    registry.register_function(PLAYER_REGEN::youth_promotion_news, &PLAYER_REGEN::write_youth_promotion_text);
    registry.register_function(PLAYER_REGEN::retirement_news, &PLAYER_REGEN::write_retirement_text);
    registry.register_function(PLAYER_REGEN::announcement_news, &PLAYER_REGEN::write_announcement_text);
}
