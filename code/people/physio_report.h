// The physios' reports on a player (news type 5010): how long a physio needs to know him, his age class, the
// judgement of his proneness, fitness and recurring injury, and the item's texts.
#pragma once

#include <cstdint>

class COMP_TEXT;
struct NEWS_ITEM;
struct STAFF;

inline constexpr int physio_report_news_type = 5010;

// Report flags, field 8 of the item.
namespace physio_flag {
inline constexpr int found_recurring = 0x0001, prone = 0x0002, plain = 0x0004, rarely_injured = 0x0008,
                     little_contact = 0x0010, fine_athlete = 0x0020, poor_fitness = 0x0040, other_club = 0x0080,
                     wants_treatment = 0x0100, faith_healer = 0x0200;
}

class PHYSIO {
public:
    // Days at the club the physio needs to know the player; 0 for a famous player, 180 (reported) when either
    // is null.
    static int get_contact_days_needed(const STAFF* physio, const STAFF* player);
    // 1 aged 17 or younger, 2 aged 18 to 23, 4 a veteran, 8 older.
    static int get_age_class(const STAFF& player);
    // Contact class shared with the coaches' reports: 1 long at the club and settled, 2 new, else 4.
    static int get_contact_class(const STAFF& player);
    // The judgement: the report flags and the recurring injury type found (-1 none). Sets nothing.
    static void judge_player(const STAFF* physio, const STAFF* player, int& flags, int& recurring);
    // Judges and sends item 5010 to the manager of the physio's club; a found recurring injury sets the
    // physio flag of the player. 1 when sent.
    static int file_report(const STAFF* physio, const STAFF* player);
    // The headline (full clear) or the body of item 5010.
    static int get_report_text(const NEWS_ITEM& item, int full, COMP_TEXT& text);
};
