// The pieces of a record's text that the record news and the records screen both name: the two clubs, the stage
// and round, the score and the player, and the clickable words made of them.
#pragma once

#include <cstdint>

#include "code/news/news_text_parts.h"

class COMP_TEXT;
struct MATCH_RECORD;
struct STAFF_NAME_RECORD;

struct RECORD_WORDS {
    news_text::NAME team, opponent;
    char stage[200] = {};
    std::int32_t stage_comp = -1;
    char score[16] = {};
    char player[128] = {};

    // The player named by his record's name ids in the name format.
    void name_person(const STAFF_NAME_RECORD& person, int format);
    // The clickable words (add_record_hot_words): the clubs of the ids given (-1 none), the stage, the person
    // while his record still names him and the score of the scored match while its statistics are kept.
    void add_hot_words(COMP_TEXT& text, std::int32_t team_id, std::int32_t opponent_id, const STAFF_NAME_RECORD* person,
                       const MATCH_RECORD* scored) const;
};
