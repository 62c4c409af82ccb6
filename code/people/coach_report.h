// The coaches' reports on a player (news type 5009): how long a coach needs to know him, his age class, the
// judgement of his present ability A and potential P against the club's standard, and the item's texts.
#pragma once

#include <cstdint>
#include <vector>

class COMP_TEXT;
struct NEWS_ITEM;
struct STAFF;

inline constexpr int coach_report_news_type = 5009;

// The fields the sentence of a report is chosen by.
struct COACH_REPORT_FACTS {
    bool absent = false;
    bool leaving = false;
    bool english = true;  // the language is English (UK)
    int age = 0;          // age class
    int contact = 0;      // contact class
    int a = 0;            // ability verdict
    int p = 0;            // potential verdict
    std::int32_t player = 0;
};

class COACH {
public:
    // Days at the club the coach needs to know the player; 0 for a famous player, 180 (reported) when either
    // is null.
    static int get_contact_days_needed(const STAFF* coach, const STAFF* player);
    // 1 under 18, 2 under 24, 4 a veteran, 16 an established international or star, else 8.
    static int get_age_class(const STAFF& player);
    // The judgement: A and P (both 0 for a null coach or player).
    static void judge_player(const STAFF* coach, const STAFF* player, int& a, int& p);
    // Judges and sends item 5009 to the manager of the coach's club; nothing without both clubs. 1 when sent.
    static int file_report(const STAFF* coach, const STAFF* player);
    // The headline (full clear) or the body of item 5009.
    static int get_report_text(const NEWS_ITEM& item, int full, COMP_TEXT& text);

    // The sentence key (29..201) the decision list gives, 0 where it gives none.
    static int choose_sentence(const COACH_REPORT_FACTS& facts);
    // Every key the table names, in table order.
    static std::vector<int> sentence_keys_in_table();
};
