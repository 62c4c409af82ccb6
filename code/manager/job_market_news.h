// The texts of the job market's news items (headline in mode 0, body otherwise), for the news text registry:
// 6000 a manager's departure, 6008 the board on a release, 6029 the board's ultimatum, 5008 the board's memo
// on an application elsewhere, 6003 the answer to an application, 6023 an appointment, 6005 a club's job
// offer to a human manager's man, 6006 the press linking a person with a vacant job, 6007 a board's review
// of its manager's position or its vote of confidence.
#pragma once

class COMP_TEXT;
struct CLUB;
struct NEWS_ITEM;
struct STAFF;

// The appointment's item: the person, his previous post (null none) and his job there, the club, the kind
// (1 a player, 2 staff, 3 a manager).
NEWS_ITEM appointment_item(const STAFF& person, const CLUB* previous, const CLUB& club, int kind, int previous_job);
int render_appointment(const NEWS_ITEM& item, int mode, COMP_TEXT& text);

int render_manager_departure(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
int render_release_reaction(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
int render_board_ultimatum(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
int render_board_memo(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
int render_application_answer(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
int render_job_offer(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
int render_job_rumour(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
int render_position_review(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
