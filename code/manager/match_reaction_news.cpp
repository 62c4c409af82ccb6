// What the boards, the supporters and the associations say about results: the board's word on a match
// (news 5004) with its remarks on a run of results and on the players the chairman likes or dislikes, the
// supporters' protest (6018), and the association's assessment of its national manager after a competition
// (6017), which moves its confidence and may cost him the job.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/random.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/names/adjectives.h"
#include "code/database/names/person_names.h"
#include "code/database/national_sides.h"
#include "code/database/preferences.h"
#include "code/database/records/database_tables.h"
#include "code/manager/board_texts.h"
#include "code/manager/board_view.h"
#include "code/manager/manager_manager.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/news/news_text.h"
#include "code/news/news_text_parts.h"
#include "code/services/board_match.h"
#include "code/services/calendar_calls.h"
#include "code/services/comp_team_stats.h"
#include "code/services/competitions.h"
#include "code/services/contracts.h"
#include "code/services/fa_hearings.h"
#include "code/services/managers.h"
#include "code/services/matchday.h"
#include "code/services/service_slot.h"

namespace {

// Holds back the protest and association news while the calendar stands before the game's start
// date. On the start date itself the comparison is already false, so news goes out from that day
// on.
bool match_reaction_news_before_start() { return game_state().today < game_state().game_start_date; }

// One entry of the board's sentences: the reaction codes it answers, its competitive wording and its
// friendly one (null: the same).
struct REACTION_SENTENCE {
    // Unused slots hold 0 and find_sentence skips them. Most entries pair two codes that differ in
    // one bit, such as 0x0401 and 0x0501, because both are answered with the same words.
    std::uint16_t codes[4];
    // Must not be null: it serves competitive matches and also friendlies whose own wording is
    // null. It starts at the verb because get_match_reaction_text puts the board's name in front
    // of it.
    const char* competitive;
    const char* friendly;
};

// The label inside each placeholder is read by order_values, so it matters to the program as well
// as to a translator: a label starting with "score" receives the scoreline, one starting with
// "Competition" the competition, and any other the opponent. A new sentence may name these in any
// order but may hold no more than three placeholders, since the board's name takes the only other
// argument of the format call.
const REACTION_SENTENCE reaction_sentences[] = {
    {{0x0401, 0x0501, 0, 0}, "are disappointed with the performance shown against {}<%s - Club eg Torino>{} in the {}<%s - Competition eg Premier League>{}.",
     "are disappointed with the performance in the <%s - scoreline eg 2-1> friendly draw against {}<%s - Club eg Torino>{}."},
    {{0x0402, 0x0502, 0, 0}, "are disappointed with the level of performance shown against {}<%s - Club eg Torino>{} in the {}<%s - Competition eg Premier League>{}.",
     "are disappointed with the level of performance in the <%s - scoreline eg 2-1> friendly draw against {}<%s - Club eg Torino>{}."},
    {{0x0408, 0x04A0, 0x0608, 0x06A0}, "are very happy with the performance against {}<%s - Club eg Torino>{} in the {}<%s - Competition eg Premier League>{}.",
     "are very happy with the performance in the <%s - scoreline eg 2-1> friendly draw against {}<%s - Club eg Torino>{}."},
    {{0x0420, 0x0620, 0, 0}, "are pleased with the performance against {}<%s - Club eg Torino>{} in the {}<%s - Competition eg Premier League>{}.",
     "are pleased with the performance in the <%s - scoreline eg 2-1> friendly draw against {}<%s - Club eg Torino>{}."},
    {{0x0441, 0x0541, 0, 0}, "are very disappointed with the performance in the local derby against {}<%s - Club eg Torino>{} in the {}<%s - Competition eg Premier League>{}.",
     "are very disappointed with the performance in the <%s - scoreline eg 2-1> friendly derby against {}<%s - Club eg Torino>{}."},
    {{0x0442, 0x0542, 0, 0}, "are disappointed with the performance during the <%s - scoreline eg 2-2> local derby result against {}<%s - Club eg Torino>{} in the {}<%s - Competition eg Premier League>{}.",
     "are disappointed with the performance in the <%s - scoreline eg 2-2> friendly derby against {}<%s - Club eg Torino>{}."},
    {{0x0444, 0x0544, 0, 0}, "are a little disappointed by the performance in the <%s - scoreline eg 2-2> derby draw against {}<%s - Club eg Torino>{} in the {}<%s - Competition eg Premier League>{}.",
     "are a little disappointed by the performance in the <%s - scoreline eg 2-2> friendly derby against {}<%s - Club eg Torino>{}."},
    {{0x0448, 0x0648, 0, 0}, "are delighted with the performance in the derby against {}<%s - Club eg Torino>{} in the {}<%s - Competition eg Premier League>{}.",
     "are delighted with the performance in the <%s - scoreline eg 2-1> friendly draw against {}<%s - Club eg Torino>{}."},
    {{0x0450, 0x0650, 0, 0}, "are satisfied with the performance in the derby match against {}<%s - Club eg Torino>{} in the {}<%s - Competition eg Premier League>{}.",
     "are satisfied with the performance in the <%s - scoreline eg 2-1> friendly draw against rivals {}<%s - Club eg Torino>{}."},
    {{0x0460, 0x0660, 0, 0}, "are very pleased with the performance in the derby against {}<%s - Club eg Torino>{} in the {}<%s - Competition eg Premier League>{}.",
     "are very pleased with the performance in the <%s - scoreline eg 2-1> friendly draw against rivals {}<%s - Club eg Torino>{}."},
    {{0x0481, 0x0581, 0, 0}, "are somewhat disappointed with the performance against {}<%s - Club eg Torino>{} in the {}<%s - Competition eg Premier League>{}.",
     "are somewhat disappointed with the performance in the <%s - scoreline eg 2-1> friendly draw against {}<%s - Club eg Torino>{}."},
    {{0x0482, 0x0582, 0, 0}, "are disappointed with the performance in the match against {}<%s - Club eg Torino>{} in the {}<%s - Competition eg Premier League>{}.",
     "are disappointed with the performance in the <%s - scoreline eg 2-1> friendly draw against {}<%s - Club eg Torino>{}."},
    {{0x0484, 0x0584, 0, 0}, "are a little disappointed by the performance during the <%s - scoreline eg 2-2> draw with {}<%s - Club eg Torino>{} in the {}<%s - Competition eg Premier League>{}.",
     "are a little disappointed by the performance in the <%s - scoreline eg 2-2> friendly draw against {}<%s - Club eg Torino>{}."},
    {{0x0488, 0x0688, 0, 0}, "are delighted with the performance against {}<%s - Club eg Torino>{} in the {}<%s - Competition eg Premier League>{}.",
     "are delighted with the performance during the <%s - scoreline eg 2-1> draw with {}<%s - Club eg Torino>{}."},
    {{0x0808, 0x0A08, 0, 0}, "are absolutely delighted with the magnificent <%s - scoreline eg 2-1> {}<%s - Competition eg Premier League>{} victory over {}<%s - Club eg Torino>{}.",
     nullptr},
    {{0x0810, 0x0A10, 0, 0}, "are pleased with the <%s - scoreline eg 2-1> {}<%s - Competition eg Premier League>{} win against {}<%s - Club eg Torino>{}.",
     nullptr},
    {{0x0820, 0x0A20, 0, 0}, "are delighted with the excellent <%s - scoreline eg 2-1> {}<%s - Competition eg Premier League>{} victory over {}<%s - Club eg Torino>{}.",
     nullptr},
    {{0x0848, 0x0A48, 0, 0}, "are absolutely delighted with the magnificent <%s - scoreline eg 2-1> derby victory over {}<%s - Club eg Torino>{} in the {}<%s - Competition eg Premier League>{}.",
     "are absolutely delighted with the magnificent <%s - scoreline eg 2-1> derby victory over {}<%s - Club eg Torino>{}."},
    {{0x0850, 0x0A50, 0, 0}, "are pleased with the <%s - scoreline eg 2-1> derby victory over {}<%s - Club eg Torino>{} in the {}<%s - Competition eg Premier League>{}.",
     "are pleased with the <%s - scoreline eg 2-1> derby victory over {}<%s - Club eg Torino>{}."},
    {{0x0860, 0x0A60, 0, 0}, "are delighted with the excellent <%s - scoreline eg 2-1> derby victory over {}<%s - Club eg Torino>{} in the {}<%s - Competition eg Premier League>{}.",
     "are delighted with the excellent <%s - scoreline eg 2-1> derby victory over {}<%s - Club eg Torino>{}."},
    {{0x0888, 0x0A88, 0, 0}, "are absolutely delighted with the magnificent <%s - scoreline eg 2-1> victory over {}<%s - Club eg Torino>{} in the {}<%s - Competition eg Premier League>{}.",
     "are absolutely delighted with the magnificent <%s - scoreline eg 2-1> victory over {}<%s - Club eg Torino>{}."},
    {{0x0890, 0x0A90, 0, 0}, "are pleased with the <%s - scoreline eg 2-1> victory over {}<%s - Club eg Torino>{} in the {}<%s - Competition eg Premier League>{}.",
     "are pleased with the <%s - scoreline eg 2-1> friendly victory over {}<%s - Club eg Torino>{}."},
    {{0x08A0, 0x0AA0, 0, 0}, "are delighted with the excellent <%s - scoreline eg 2-1> victory over {}<%s - Club eg Torino>{} in the {}<%s - Competition eg Premier League>{}.",
     "are delighted with the excellent <%s - scoreline eg 2-1> victory over {}<%s - Club eg Torino>{}."},
    {{0x0948, 0, 0, 0}, "are pleased with the magnificent <%s - scoreline eg 2-1> derby victory over {}<%s - Club eg Torino>{} despite the two-legged exit from the {}<%s - Competition eg Premier League>{}.",
     nullptr},
    {{0x0988, 0, 0, 0}, "are pleased with the magnificent <%s - scoreline eg 2-1> victory over {}<%s - Club eg Torino>{} despite the two legged exit from the {}<%s - Competition eg Premier League>{}.",
     nullptr},
    {{0x1001, 0x1101, 0, 0}, "are upset at the manner of our <%s - scoreline eg 2-1> defeat against {}<%s - Club eg Torino>{} in the {}<%s - Competition eg Premier League>{}.",
     "are upset at the manner of our <%s - scoreline eg 2-1> defeat against {}<%s - Club eg Torino>{} in today's friendly."},
    {{0x1002, 0x1102, 0, 0}, "are unhappy with the performance shown in the <%s - scoreline eg 2-1> {}<%s - Competition eg Premier League>{} defeat against {}<%s - Club eg Torino>{}.",
     nullptr},
    {{0x1008, 0, 0, 0}, "recognise the excellent team performance shown in losing <%s - scoreline eg 2-1> to {}<%s - Club eg Torino>{} in the {}<%s - Competition eg Premier League>{}.",
     "recognise the excellent team performance despite losing <%s - scoreline eg 2-1> to {}<%s - Club eg Torino>{} in today's friendly match."},
    {{0x1020, 0x1120, 0, 0}, "recognise the valiant team performance shown in losing <%s - scoreline eg 2-1> to {}<%s - Club eg Torino>{} in the {}<%s - Competition eg Premier League>{}.",
     "recognise the valiant team performance despite losing <%s - scoreline eg 2-1> to {}<%s - Club eg Torino>{} in today's friendly."},
    {{0x1041, 0x1141, 0, 0}, "are disgusted at the manner of our shambolic <%s - scoreline eg 2-1> derby defeat against {}<%s - Club eg Torino>{} in the {}<%s - Competition eg Premier League>{}.",
     "are disgusted at the manner of our lame <%s - scoreline eg 2-1> derby defeat at the hands of {}<%s - Club eg Torino>{} in today's friendly."},
    {{0x1042, 0x1142, 0, 0}, "are very unhappy with the performance in losing the derby <%s - scoreline eg 2-1> against {}<%s - Club eg Torino>{} in the {}<%s - Competition eg Premier League>{}.",
     "are very unhappy with the performance in losing the friendly derby <%s - scoreline eg 2-1> loss to rivals {}<%s - Club eg Torino>{} in today's friendly."},
    {{0x1044, 0x1144, 0, 0}, "are unhappy with the performance in losing the derby <%s - scoreline eg 2-1> against {}<%s - Club eg Torino>{} in the {}<%s - Competition eg Premier League>{}.",
     "are unhappy with the performance in losing the derby <%s - scoreline eg 2-1> against rivals {}<%s - Club eg Torino>{}."},
    {{0x1048, 0x1148, 0, 0}, "recognise the excellent team performance despite losing the derby <%s - scoreline eg 2-1> against {}<%s - Club eg Torino>{} in the {}<%s - Competition eg Premier League>{}.",
     "recognise the excellent team performance despite losing <%s - scoreline eg 2-1> against {}<%s - Club eg Torino>{}."},
    {{0x1060, 0x1160, 0, 0}, "recognise the fine team performance despite losing the derby <%s - scoreline eg 2-1> against {}<%s - Club eg Torino>{} in the {}<%s - Competition eg Premier League>{}.",
     "recognise the fine team performance despite losing the friendly derby <%s - scoreline eg 2-1> against rivals {}<%s - Club eg Torino>{}."},
    {{0x1081, 0x1181, 0, 0}, "are furious at the manner of our <%s - scoreline eg 2-1> capitulation against {}<%s - Club eg Torino>{} in the {}<%s - Competition eg Premier League>{}.",
     "are furious at the manner of our <%s - scoreline eg 2-1> capitulation against rivals {}<%s - Club eg Torino>{} in today's friendly."},
    {{0x1082, 0x1182, 0, 0}, "are very unhappy with the performance in losing <%s - scoreline eg 2-1> to rivals {}<%s - Club eg Torino>{} in the {}<%s - Competition eg Premier League>{}.",
     "are very unhappy with the performance in losing <%s - scoreline eg 2-1> loss at the hands of rivals {}<%s - Club eg Torino>{} in today's friendly."},
    {{0x1084, 0x1184, 0, 0}, "are unhappy with the performance in losing <%s - scoreline eg 2-1> to rivals {}<%s - Club eg Torino>{} in the {}<%s - Competition eg Premier League>{}.",
     "are unhappy with the performance in losing <%s - scoreline eg 2-1> to rivals {}<%s - Club eg Torino>{} in today's friendly."},
    {{0x1088, 0x1188, 0, 0}, "recognise the excellent team performance despite losing <%s - scoreline eg 2-1> to great rivals {}<%s - Club eg Torino>{} in the {}<%s - Competition eg Premier League>{}.",
     "recognise the excellent team performance despite losing <%s - scoreline eg 2-1> against rivals {}<%s - Club eg Torino>{}."},
    {{0x10A0, 0x11A0, 0, 0}, "recognise the fine team performance despite losing <%s - scoreline eg 2-1> to great rivals {}<%s - Club eg Torino>{} in the {}<%s - Competition eg Premier League>{}.",
     "recognise the fine team performance despite losing <%s - scoreline eg 2-1> against rivals {}<%s - Club eg Torino>{}."},
    {{0x1208, 0, 0, 0}, "are delighted to have beaten {}<%s - Club eg Torino>{} over two legs in the {}<%s - Competition eg Premier League>{}.",
     nullptr},
    {{0x1220, 0, 0, 0}, "are pleased with the two-legged win over {}<%s - Club eg Torino>{} in the {}<%s - Competition eg Premier League>{}.",
     nullptr},
    {{0x1248, 0, 0, 0}, "are delighted with the excellent team performance shown in beating derby rivals {}<%s - Club eg Torino>{} over two legs in the {}<%s - Competition eg Premier League>{}.",
     nullptr},
    {{0x1260, 0, 0, 0}, "are pleased with the two-legged derby victory over {}<%s - Club eg Torino>{} in the {}<%s - Competition eg Premier League>{}.",
     nullptr},
    {{0x1288, 0, 0, 0}, "are delighted with the excellent team performance shown in beating {}<%s - Club eg Torino>{} over two legs in the {}<%s - Competition eg Premier League>{}.",
     nullptr},
    {{0x12A0, 0, 0, 0}, "are pleased with the two-legged derby victory over rivals {}<%s - Club eg Torino>{} in the {}<%s - Competition eg Premier League>{}.",
     nullptr},

};

// Searches the table from the top and returns the first entry listing the exact code; no bits are
// masked off. A null result is normal and makes get_match_reaction_text choose a general sentence
// by outcome.
const REACTION_SENTENCE* find_sentence(int code)
{
    // The test for c != 0 keeps the padding out of the search. Without it a code of 0 would match
    // the first entry, whose last two slots are 0.
    for (const REACTION_SENTENCE& s : reaction_sentences)
        for (std::uint16_t c : s.codes)
            if (c != 0 && c == code) return &s;
    return nullptr;
}

// The values of a sentence's placeholders after the board string, in the order the sentence names them:
// the scoreline, the competition and the opponent.
void order_values(const char* sentence, const char* score, const char* comp, const char* opponent, const char* out[3])
{
    // All three outputs start as empty strings because the caller passes three values to the
    // formatter whatever the sentence names. A sentence with only opponent and competition leaves
    // the third one empty.
    out[0] = out[1] = out[2] = "";
    int k = 0;
    // Each step looks for the next placeholder after the current one, and k stops the loop once
    // out is full. For "the <scoreline> <Competition> win against <Club>" the result is score,
    // comp, opponent; for "victory over <Club> in the <Competition>" it is opponent, comp and an
    // empty string.
    for (const char* p = std::strstr(sentence, "<%s - "); p && k < 3; p = std::strstr(p + 1, "<%s - ")) {
        // The marker "<%s - " is six characters long, so the label begins at p + 6.
        const char* label = p + 6;
        // The comparison is case sensitive and looks only at the start of the label, so "scoreline
        // eg 2-1" and "score eg 2-1" both count as the score.
        if (std::strncmp(label, "score", 5) == 0) out[k++] = score;
        else if (std::strncmp(label, "Competition", 11) == 0) out[k++] = comp;
        else out[k++] = opponent;
    }
}

// Leaves an empty string when the id finds no staff record, which callers use to skip a link. The
// size is narrowed to 16 bits for the name routine, so a buffer must not exceed 32767 bytes; the
// callers here use 200.
void full_name(std::int32_t person, char* out, int size)
{
    out[0] = 0;
    if (const STAFF* p = database_tables().staff.get(person))
        get_staff_name(p, out, static_cast<std::int16_t>(size), 1);
}

// The nation's adjective (form 9), or `fallback` without a nation.
void match_reaction_news_nationality(const NATION* nation, char* out, int size, const char* fallback)
{
    // Clearing the buffer first lets one test cover both a missing nation and a nation whose
    // adjective comes back empty. An empty fallback is allowed and then leaves the result empty.
    out[0] = 0;
    if (nation) get_nationality_adjective(nation, out, size, 9);
    if (!out[0]) std::snprintf(out, static_cast<std::size_t>(size), "%s", fallback);
}

}  // namespace

// Turns a match rating into a verdict of -1, 0 or 1: ratings 0 to 6 are poor, 7 is neutral, 8 and
// above are good. pick_board_player_comments uses the -1 to decide whom to blame.
int MANAGER_MANAGER::get_player_match_mark(std::int32_t person, std::int32_t slot) const
{
    const int rating = service<BOARD_MATCH_CALLS>().starter_rating(slot, person);
    // A negative rating must be caught before the comparison with 7, or a player without a usable
    // rating would count as poor and could be blamed for the result.
    if (rating < 0) return 0;
    return rating < 7 ? -1 : rating == 7 ? 0 : 1;
}

// Chooses up to three players for the board to name, gathers the league figures for the remark on
// a run, and moves the confidence in the manager. Because of that last effect it must run once per
// match, when the news is sent, and not when the text is built. The return value is the number of
// players named.
int MANAGER_MANAGER::pick_board_player_comments(const BOARD_MATCH& match, const CLUB* club, std::int32_t ids[3],
                                                std::int32_t slot, int won, int* run, int* target, int* projected,
                                                int* best, int* league)
{
    DATABASE_TABLES& t = database_tables();
    // The ids are reset before any early return, so the caller can store them in every case. The
    // five figures are not: they are written only after the chairman has decided to speak, so the
    // caller must set them beforehand.
    ids[0] = ids[1] = ids[2] = -1;
    // The chain passes null along: no club, no chairman or no non-player data all end in data
    // being null, and then nothing is picked. National sides stop at the same test.
    const STAFF* chairman = club ? t.staff.get(club->chairman) : nullptr;
    const NON_PLAYER* data = chairman ? t.non_players.get(chairman->non_player) : nullptr;
    if (!data || is_national_team(club)) return 0;
    // Two draws decide whether the chairman speaks at all. A higher interference value widens the
    // first draw and makes it likelier to reach the second; the floor of 1 keeps the range from
    // being zero or negative. When he stays silent the league figures are not gathered either, so
    // the remark on a run is lost along with the players.
    if (random_number(std::max(chairman_interference(*data), 1)) < random_number(10)) return 0;
    *run = *target = *projected = *best = *league = 0;
    // Only a match in the club's own division counts as a league match. The test against no_link
    // stops a club without a division from matching a competition id that is also no_link.
    if (match.comp_id == club->division && club->division != no_link) {
        *league = 1;
        // The competition is checked for existence before its table is asked for the club's line,
        // and a missing line leaves all the figures at 0.
        const COMPETITION_SERVICES& comps = service<COMPETITION_SERVICES>();
        const COMP_TEAM_STATS* line = comps.comp_exists(club->division) ? comps.find_team_stats(club->division, club->id) : nullptr;
        const MANAGER_CONFIDENCE* c = const_cast<MANAGER_MANAGER*>(this)->get_confidence(club);
        // The figures count from the ninth league game on. Before that, league is already 1 but
        // run stays 0, and get_match_reaction_text needs a run of 2 or -2 to remark on it.
        if (line && line->games > 8) {
            *best = line->outcome[1];
            *projected = line->outcome[0];
            *target = c ? static_cast<std::int8_t>(c->target_position & 0xFF) : 0;
            // Only a run of exactly two is reported, as 2 for wins and -2 for defeats. A third win
            // in a row gives 0, so the board does not repeat the remark after every further match
            // of the run.
            const RUN_RECORD won_run = line->winning_run, lost_run = line->losing_run;
            *run = won_run.length == 2 ? 2 : lost_run.length == 2 ? -2 : 0;
        }
    }
    // The list starts as nulls and count as 0, so a chairman with no favourites or dislikes simply
    // leads to no names.
    STAFF* list[3] = {};
    std::uint8_t count = 0;
    // A draw arrives here with won at 0, so it consults the disliked players just as a defeat
    // does.
    if (won) get_favourite_staff_list(chairman, list, count);
    else get_disliked_staff_list(chairman, list, count);
    const CONTRACT_MANAGER_SERVICES& contracts = service<CONTRACT_MANAGER_SERVICES>();
    int named = 0;
    // The bound of 3 protects both list and ids, whatever count was returned.
    for (int i = 0; i < count && i < 3; ++i) {
        const STAFF* person = list[i];
        const PLAYER* player = person ? t.players.get(person->player) : nullptr;
        // The person must be at this club in the plain player's job. A favourite who has moved
        // away or now holds another job is passed over.
        if (!player || person->club != club->id || person->club_job != job_player) continue;
        const STAFF_CONTRACT* contract = contracts.get_contract(*person);
        // Belonging to the club is not enough: the contract found must also be with this club, so
        // a player contracted elsewhere is not named.
        if (!contract || contract->club != club->id) continue;
        bool name;
        if (won) {
            // A favourite is praised when he started and was rated 7 or better.
            const int rating = service<BOARD_MATCH_CALLS>().starter_rating(slot, person->id);
            // With a club reputation of 5000, a favourite is praised only if his own is above 4250
            // and he is 35 or younger. A missing rating is negative and fails the last test.
            name = person->age < 36 && player->current_reputation > club->reputation - 750 && rating >= 7;
        } else {
            // Blame needs a reputation below the club's and a rating from 0 to 6. A player without
            // a rating gets mark 0 and escapes it.
            name = player->current_reputation < club->reputation && get_player_match_mark(person->id, slot) == -1;
        }
        // Names are packed from the front with no gaps, and the unused places keep -1.
        // get_board_player_comment relies on this, as it stops at the first -1.
        if (name) ids[named++] = person->id;
    }
    // Confidence moves once for the match, not once per player: with personal_87 at 15 the change
    // is 150 whether one man or three are named. It rises after a win and falls otherwise, and
    // stays as it was when nobody was named.
    if (MANAGER_CONFIDENCE* c = get_confidence(club); c && named > 0) {
        const int change = 10 * chairman->personal_87;
        c->confidence[0] = static_cast<std::int16_t>(c->confidence[0] + (won ? change : -change));
    }
    return named;
}

// Turns the ids into one sentence, choosing the format by the number of names and by whether the
// match was won. With no names, out is left empty, which the caller takes to mean no second
// paragraph.
void MANAGER_MANAGER::get_board_player_comment(const std::int32_t* players, int won, char* out, int size, int wording) const
{
    out[0] = 0;
    if (!players) return;
    int n = 0;
    char names[3][200];
    // Reading ends at the first -1 or after three ids, so a full list needs no terminator.
    while (n < 3 && players[n] != -1) {
        full_name(players[n], names[n], sizeof names[n]);
        ++n;
    }
    const char* format = nullptr;
    if (won) {
        if (n == 1) {
            // The wording number is used only when a single player is named. It was drawn when the
            // news was sent, so the same item reads the same each time it is opened. Praise has
            // three versions, with 2 and 3 sharing the last.
            format = wording == 0   ? "We felt that <%s - Staff Name (eg. Iain Dorrow)> put in another solid performance."
                     : wording == 1 ? "We noted that <%s - Staff Name (eg. Iain Dorrow)> had a tremendous match."
                                    : "We thought that <%s - Staff Name (eg. Iain Dorrow)> was inspirational during the match.";
        } else if (n == 2) {
            format = "We believe that <%s - Staff Name (eg. Iain Dorrow)> and <%s - Staff Name (eg. Simon Pethick)> helped craft the victory.";
        } else if (n == 3) {
            format = "We believe that <%s - Staff Name (eg. Iain Dorrow)>, <%s - Staff Name (eg. Glen Harlock)> and <%s - Staff Name (eg. Quillet)> were influential in ensuring the victory.";
        }
    } else if (n == 1) {
        // Blame has a version for each wording from 0 to 3, with the last also taking any other
        // value.
        format = wording == 0   ? "We believe that the inadequate performance of <%s - Staff Name (eg. Iain Dorrow)>{} was one of the reasons for this loss."
                 : wording == 1 ? "We feel that the poor performance of <%s - Staff Name (eg. Iain Dorrow)>{} was one of the reasons for this loss."
                 : wording == 2 ? "This match justified our view that <%s - Staff Name (eg. Iain Dorrow)>{} shouldn't be in the squad."
                                : "We blame <%s - Staff Name (eg. Iain Dorrow)>{s} lack of effort for contributing to this loss.";
    } else if (n == 2) {
        format = "We felt that <%s - Staff Name (eg. Iain Dorrow)> and <%s - Staff Name (eg. Simon Pethick)> played poorly today.";
    } else if (n == 3) {
        format = "We believe that <%s - Staff Name (eg. Iain Dorrow)>, <%s - Staff Name (eg. Glen Harlock)> and <%s - Staff Name (eg. Quillet)> let the club down badly.";
    }
    // Only the first n name buffers have been filled, so the others are replaced by empty strings
    // instead of being read.
    if (format) board_texts::format(out, static_cast<std::size_t>(size), format, names[0], n > 1 ? names[1] : "", n > 2 ? names[2] : "");
}

// Writes the body in up to two paragraphs: the board's verdict on the match, then a remark on a
// run of results or on named players. It returns 1 when a sentence from the table was used, and 0
// when it wrote a general one or nothing. It changes no state, so it can be called again for the
// same item.
int MANAGER_MANAGER::get_match_reaction_text(const CLUB* club, const CLUB* opponent, const CLUB_COMP* comp, int code,
                                             const char* score, const std::int32_t* players, int wording, int won,
                                             int run, int target, int projected, int best, int league, char* out,
                                             int size) const
{
    out[0] = 0;
    if (!club || !opponent) return 0;
    const std::size_t room = static_cast<std::size_t>(size);
    char board[300];
    if (is_national_team(club)) {
        // A side whose nation is unknown gets an empty adjective here instead of a substitute
        // word.
        char adjective[100];
        match_reaction_news_nationality(database_tables().nations.get(club->nation), adjective, sizeof adjective, "");
        board_texts::format(board, sizeof board, "The {}<%s - nationality eg French>{} Football Association", adjective);
    } else {
        char name[60] = {};
        // The whole fixed-size field is copied into a zeroed buffer, which supplies the ending
        // zero even if the name fills its field. This holds as long as the field is shorter than
        // 60 bytes; the opponent and competition names below depend on the same rule.
        std::memcpy(name, club->name, sizeof club->name);
        board_texts::format(board, sizeof board, "The {}<%s - club name eg Juventus>{} board of directors", name);
    }
    char opponent_name[60] = {};
    std::memcpy(opponent_name, opponent->name, sizeof opponent->name);
    // Without a competition neither the table nor the general sentences can be filled in, so a
    // wording with no competition and no score is used, and no remark follows.
    if (!comp) {
        board_texts::format(out, room, "<%s - Board string eg The Juventus board> are satisfied by the team's effort in the match against {}<%s - Club eg Torino>{}.", board, opponent_name);
        return 0;
    }
    char comp_name[60] = {};
    std::memcpy(comp_name, comp->name, sizeof comp->name);
    const REACTION_SENTENCE* entry = find_sentence(code);
    if (!entry) {
        // Bit 0x800 marks a win and bit 0x1000 a defeat; with neither, the result is treated as a
        // draw. All three formats name score, opponent and competition in that order, so one call
        // fills whichever was chosen.
        const char* format = (code & 0x800) ? "<%s - Board string eg The Juventus board> are satisfied by the team's effort during the <%s - score eg 2-1> win against {}<%s - Club eg Torino>{} in the {}<%s - Competition eg Premier League>{}."
                             : (code & 0x1000) ? "<%s - Board string eg The Juventus board> are satisfied by the team's effort despite our <%s - score eg 2-1> defeat against {}<%s - Club eg Torino>{} in the {}<%s - Competition eg Premier League>{}."
                                               : "<%s - Board string eg The Juventus board> are satisfied by the team's effort during the <%s - score eg 2-2> draw with {}<%s - Club eg Torino>{} in the {}<%s - Competition eg Premier League>{}.";
        board_texts::format(out, room, format, board, score, opponent_name, comp_name);
        return 0;
    }
    const bool friendly = service<FRIENDLY_CALLS>().is_friendly(comp->id);
    // Both conditions are needed: a friendly whose entry has no friendly wording falls back on the
    // competitive one.
    const char* rest = friendly && entry->friendly ? entry->friendly : entry->competitive;
    char sentence[600];
    // The doubled percent sign leaves a literal "%s" in the result, so the board's placeholder
    // survives for the formatting step below. The rest goes in as an argument, so its own
    // placeholders are copied untouched.
    std::snprintf(sentence, sizeof sentence, "<%%s - Board string eg The Juventus board> %s", rest);
    const char* values[3];
    // The order is taken from rest and not from the joined sentence. The board's placeholder
    // begins with the same marker, so it would be counted as an opponent and push the real values
    // out of place.
    order_values(rest, score, comp_name, opponent_name, values);
    char first[1000];
    board_texts::format(first, sizeof first, sentence, board, values[0], values[1], values[2]);

    // The remark on a run of two league results, else on the players the chairman named.
    const char* remark = nullptr;
    const MANAGER_CONFIDENCE* c = const_cast<MANAGER_MANAGER*>(this)->get_confidence(club);
    // Without a confidence record no aim bit is set, and the remarks chosen by aim fall through to
    // their last, general wording.
    const std::uint16_t aims = c ? c->aims : 0;
    // Positions count downwards from 1, so target >= best means the target can still be reached.
    // With a best finish of 3 and a target of 6 a warning is possible; with a best finish of 8 the
    // board says nothing about the run.
    if (league == 1 && run == -2 && target >= best) {
        // With a target of 6, a projected place of 11 or lower threatens the manager's job. This
        // test must come before the one for target + 2, which is then left with exactly places 9
        // and 10. Places 2 to 8 bring no warning.
        if (projected > target + 4) {
            remark = "If this losing run isn't turned around soon we may have to look for a new manager.";
        } else if (projected < target - 4) {
            // If the division has no record or is not running, remark stays null, and the players
            // named may then fill the second paragraph instead.
            const board_view::DIVISION division = board_view::division_of(club->division);
            if (database_tables().comps.get(club->division) &&
                service<COMPETITION_SERVICES>().comp_exists(club->division)) {
                remark = (aims & 0x20) && division.relegates && projected > division.teams - division.relegated
                             ? "We are in danger of getting relegated unless results improve soon."
                             : "We are in danger of losing our good league position unless results improve soon.";
            }
        } else if (projected > target + 2) {
            // Several aim bits may be set at once and the first match in this order wins: with 0x2
            // and 0x20 both set, the remark speaks of the championship and not of relegation.
            remark = (aims & 0x1)    ? "We are worried that this run of defeats will deny us the chance to achieve European qualification."
                     : (aims & 0x2)  ? "We are worried that this run of defeats will deny us the chance to win the championship."
                     : (aims & 0x4)  ? "We are worried that this run of defeats will deny us the chance to achieve promotion."
                     : (aims & 0x8)  ? "We are worried that this run of defeats will deny us the chance to reach the play-offs."
                     : (aims & 0x40) ? "We are worried that this run of defeats will deny us the chance to achieve mid-table safety."
                     : (aims & 0x20) ? "We are worried that this run of defeats will cause us to be relegated."
                                     : "We are worried that this run of defeats is jeopardising our previously comfortable league position.";
        }
    } else if (league == 1 && run == 2) {
        // A winning run: close to the target (within four places above it) impresses; more than four places
        // below it gives hope; more than four places above it keeps the aim on track.
        if (projected > target - 4 && projected <= target) {
            // With a target of 8, projected places 5 to 8 earn this praise, 13 and lower bring the
            // hope of a change, and 1 to 4 keep the aim on track. Places 9 to 12 bring no remark.
            remark = "We are very impressed with the way that the team is performing at the moment.";
        } else if (projected > target + 4) {
            remark = "Hopefully this run of results indicates a change in the club's fortunes.";
        } else if (projected <= target - 4 && projected > 0) {
            // The test for projected above 0 keeps an unset projection from passing as an
            // excellent one. The aim bits are tried in the same order as for a losing run.
            remark = (aims & 0x1)    ? "This run of victories is keeping us on track to achieve European qualification."
                     : (aims & 0x2)  ? "This run of victories is keeping us on track to win the championship."
                     : (aims & 0x4)  ? "This run of victories is keeping us on track to achieve promotion."
                     : (aims & 0x8)  ? "This run of victories is keeping us on track to reach the play-offs."
                     : (aims & 0x40) ? "This run of victories is keeping us on track to achieve mid-table safety."
                     : (aims & 0x20) ? "This run of victories is keeping us on track to avoid relegation."
                                     : "This run of victories is keeping the club in a comfortable league position.";
        }
    }
    // Zeroed so that the test for an empty string below works when neither kind of remark is
    // written.
    char second[1000] = {};
    // A remark on the run takes precedence over the players, so the two never appear together.
    // Players are mentioned only when the code carries the win or defeat bit, which leaves them
    // out after a draw; bit 0x800 decides between praise and blame.
    if (remark) board_texts::format(second, sizeof second, remark);
    else if (players && (code & 0x1800)) get_board_player_comment(players, (code & 0x800) != 0, second, sizeof second, wording);
    (void)won;
    if (second[0]) std::snprintf(out, room, "%s\n\n%s", first, second);
    else std::snprintf(out, room, "%s", first);
    return 1;
}

// Settles everything the report depends on and stores it in the item: the chosen players, the
// wording and the league figures. The text can then be rebuilt later from the fields alone, even
// after the table has moved on.
void MANAGER_MANAGER::send_match_reaction(const CLUB* club, const CLUB* opponent, const BOARD_MATCH& match, int code,
                                          int goals_for, int goals_against, int extra_a, int extra_b)
{
    NEWS* news = get_news();
    // This check comes before the players are picked, so when no news can be sent the confidence
    // does not move either.
    if (!club || !opponent || !database_tables().comps.get(match.comp_id) || !news) return;
    NEWS_ITEM item(5004, 0);
    const int fields[8] = {code, club->id, opponent->id, goals_for, goals_against, extra_a, extra_b, match.stats_slot};
    // Fields 0 to 7 hold the code, both clubs, the goals, the two extra values and the statistics
    // slot. get_match_reaction_news_text reads them by number, so any change of order must be made
    // there too.
    for (int i = 0; i < 8; ++i) item.set_field(i, fields[i]);
    // Level goals count as not won, so draws and defeats are stored alike here; the code tells
    // them apart.
    const int won = goals_for > goals_against ? 1 : 0;
    std::int32_t ids[3];
    // These zeros are needed because pick_board_player_comments returns early without writing them
    // when the chairman stays silent. They then mean no league match and no run.
    int run = 0, target = 0, projected = 0, best = 0, league = 0;
    pick_board_player_comments(match, club, ids, match.stats_slot, won, &run, &target, &projected, &best, &league);
    // These fill fields 8 to 17: three player ids, the wording, won, run, target, projected, best
    // and league. The wording is drawn even when nobody was named, and is then not used.
    const int rest[10] = {ids[0], ids[1], ids[2], random_number(4), won, run, static_cast<std::int8_t>(target), projected, best, league};
    for (int i = 0; i < 10; ++i) item.set_field(8 + i, rest[i]);
    // The club's record of the match.
    const MATCH_RECORD& r = match.records[club->id == match.home ? 0 : 1];
    const RUN_DATE date = r.date;
    // These fill fields 18 to 28. The text later needs the day and year in 18 and 19 to check the
    // statistics slot, and the competition in 20.
    const int record[11] = {date.day, date.year, r.comp_id, r.stage_code, r.round_code, r.venue, r.club_id, r.opponent_id, r.goals_for, r.goals_against, r.stats_slot};
    for (int i = 0; i < 11; ++i) item.set_field(18 + i, record[i]);
    news->send_to_club_manager(&item, club);
}

// Mode 0 gives the headline and any other mode the body. Both are built only from the stored
// fields, and the names in them are then registered as links. The result is whatever the call that
// set the text returned.
int MANAGER_MANAGER::get_match_reaction_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    text.clear();
    const news_text::FIELDS f = news_text::fields_of(item);
    const int code = f[0];
    const CLUB* club = news_text::club(f[1]);
    const CLUB* opponent = news_text::club(f[2]);
    const news_text::NAME own = news_text::club_short(club), their = news_text::club_short(opponent);
    int done;
    if (mode == 0) {
        const bool derby = code & 0x40;
        // The bits are tried from best to worst and the first one set decides. Bit 0x2 makes an
        // unhappy headline only for a derby or a defeat: 0x1002 reads as unhappy, while the draw
        // 0x0402 gets the neutral last line.
        if (code & 0x8) done = derby ? board_texts::set(text, "Board delighted at derby showing") : board_texts::set(text, "Board delighted after {}<%s - Club Name (eg. Liverpool)>{} game", their.text);
        else if (code & 0x20) done = derby ? board_texts::set(text, "Board happy at derby display") : board_texts::set(text, "{}<%s - Club Name (eg. Liverpool)>{} match pleases board", their.text);
        else if (code & 0x1) done = derby ? board_texts::set(text, "Board furious at derby display") : board_texts::set(text, "Board fury at {}<%s - Club Name (eg. Everton)>{} performance", own.text);
        else if ((code & 0x2) && (derby || (code & 0x1000))) done = derby ? board_texts::set(text, "Board unhappy with derby display") : board_texts::set(text, "Board unhappy after {}<%s - Club Name (eg. Liverpool)>{} defeat", their.text);
        else done = derby ? board_texts::set(text, "Board reaction to derby match") : board_texts::set(text, "Board reaction to {}<%s - Club Name (eg. Liverpool)>{} game", their.text);
    } else {
        // The competition comes from the stored match record. An id that no longer finds one leads
        // to the short body without a competition, and its link is skipped.
        const CLUB_COMP* comp = news_text::comp(f[20]);
        char score[32];
        // The higher score is put first whoever won, so a 1-3 defeat reads as losing 3-1, as the
        // sentences expect.
        std::snprintf(score, sizeof score, "%d-%d", std::max(f[3], f[4]), std::min(f[3], f[4]));
        const std::int32_t players[3] = {f[8], f[9], f[10]};
        char body[2000];
        get_match_reaction_text(club, opponent, comp, code, score, players, f[11], f[12], f[13], f[14], f[15], f[16], f[17], body, sizeof body);
        done = text.set_text(body);
        if (comp) {
            const news_text::NAME c = news_text::comp_long(comp);
            if (c.text[0]) text.add_hot_word(c.text, link_competition, f[20]);
        }
        // An id of -1 marks an unused place and an unknown person has an empty name; neither gets
        // a link. The body is not consulted, so this runs even when the board spoke of a run
        // instead of the players.
        for (const std::int32_t id : players) {
            char name[200];
            full_name(id, name, sizeof name);
            if (id != -1 && name[0]) text.add_hot_word(name, link_diary_person, id);
        }
        const DATE date = news_text::stored_date(f[18], f[19]);
        // The slot number alone does not prove that the slot still holds this match, so both clubs
        // and the date are compared before the score is linked to its statistics.
        if (service<MATCH_DAY_SERVICES>().stats_slot_matches(f[7], f[1], f[2], date.day, date.year))
            text.add_hot_word(score, link_match_stats, f[7]);
        // The body links the long club names and returns at once; the short names registered at
        // the end belong to the headline.
        const news_text::NAME own_long = news_text::club_long(club), their_long = news_text::club_long(opponent);
        if (own_long.text[0]) text.add_hot_word(own_long.text, link_club, f[1]);
        if (their_long.text[0]) text.add_hot_word(their_long.text, link_club, f[2]);
        return done;
    }
    if (own.text[0]) text.add_hot_word(own.text, link_club, f[1]);
    if (their.text[0]) text.add_hot_word(their.text, link_club, f[2]);
    return done;
}

// Sends the protest only for a club whose manager has a staff record. The item keeps the ids of
// his names as well as his own id, so the report can still name him if that staff entry later
// changes.
void MANAGER_MANAGER::send_supporter_protest(const CLUB* club)
{
    NEWS* news = get_news();
    const STAFF* manager = club ? database_tables().staff.get(club->manager) : nullptr;
    if (!news || !manager || match_reaction_news_before_start()) return;
    NEWS_ITEM item(6018, 0);
    item.set_field(0, club->id);
    item.set_field(1, manager->id);
    const PERSON_NAME* names[3] = {database_tables().first_names.get(manager->first_name),
                                   database_tables().second_names.get(manager->second_name),
                                   database_tables().common_names.get(manager->common_name)};
    // A missing part of the name is stored as -1, which is usual for people without a common name.
    // The three parts sit in fields 2 to 4.
    for (int i = 0; i < 3; ++i) item.set_field(2 + i, names[i] ? names[i]->id : -1);
    news->send(&item, club, nullptr, nullptr, nullptr, 0);
}

int MANAGER_MANAGER::get_supporter_protest_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    text.clear();
    // The headline names nobody, so it returns before any field is read and adds no links.
    if (mode == 0) return board_texts::set(text, "Supporter Protest");
    const news_text::FIELDS f = news_text::fields_of(item);
    const news_text::NAME club = news_text::club_long(news_text::club(f[0]));
    char name[200];
    // The name is built from the stored name ids and not taken from the current staff record, so
    // it remains that of the man the supporters protested against.
    format_name_from_indexes(f[2], f[3], f[4], name, sizeof name, 1, f[1]);
    const int done = board_texts::set(text, "{}<%s - Club Name (eg. Brighton)>{} supporters gathered outside the training ground today to protest against <%s - Manager Name (eg. Terry Holcombe)>{s} poor handling of club affairs.", club.text, name);
    if (club.text[0]) text.add_hot_word(club.text, link_club, f[0]);
    // The link is added only if the staff entry still carries the stored names. Otherwise it could
    // lead from this manager's name to another person.
    if (name[0] && staff_matches_name_indexes(database_tables().staff.get(f[1]), f[2], f[3], f[4], nullptr))
        text.add_hot_word(name, link_diary_person, f[1]);
    return done;
}

// Takes a band from 3 for the best showing to -3 for the worst, moves the confidence, sends the
// assessment and may put the manager's departure in the queue. Confidence is set before any
// dismissal is considered, so consider_dismissal runs with the new value in place.
void MANAGER_MANAGER::assess_national_manager(std::int32_t comp, CLUB* side, int band)
{
    DATABASE_TABLES& t = database_tables();
    MANAGER_CONFIDENCE* c = get_confidence(side);
    const STAFF* manager = side ? t.staff.get(side->manager) : nullptr;
    if (!c || !manager || !t.comps.get(comp)) return;
    // Time in the job runs from the national appointment when his record names this side, and from
    // the club joining date otherwise.
    const int days = game_state().today.days_since(DATE(manager->national_side == side->id ? manager->national_joined : manager->club_joined));
    // In his first year the manager starts the assessment with at least 6500. The bands below zero
    // cap the result afterwards, so band -1 still takes him to 3500: 6500 less 750 is 5750, which
    // is over the cap.
    if (days < 365 && c->confidence[0] < 6500) c->confidence[0] = 6500;
    const int reputation = side->reputation;
    const bool human = service<MANAGER_SERVICES>().is_human_managed_club(*side, 1, 1, nullptr, 0);
    // Nobody leaves during the assessment: the entry only waits in departures, with the side and a
    // reason of 6 or 0.
    auto queue = [&](int reason) { departures.push_back(PENDING_DEPARTURE{1, static_cast<std::uint8_t>(reason), side->id}); };
    // Subtracts first, then applies the cap, then a floor of 1. With 750 and a cap of 3500, a
    // confidence of 5000 becomes 3500, 3000 becomes 2250 and 500 becomes 1.
    auto lower = [&](int by, int cap) {
        int value = c->confidence[0] - by;
        if (value > cap) value = cap;
        c->confidence[0] = static_cast<std::int16_t>(std::max(value, 1));
    };
    switch (band) {
    case 3:
        // The result lies between 8500 and 10000: 6000 rises to 7250 and is lifted to 8500, while
        // 9500 stops at 10000. The sum is made as an int before it is narrowed to 16 bits.
        c->confidence[0] = static_cast<std::int16_t>(std::max(std::min(c->confidence[0] + 1250, 10000), 8500));
        send_fa_assessment(comp, side, 3);
        break;
    case 2:
        c->confidence[0] = static_cast<std::int16_t>(std::max(std::min(c->confidence[0] + 750, 10000), 6500));
        send_fa_assessment(comp, side, 2);
        // After more than ten years a manager not run by a human may leave on a good result. With
        // a reputation of 7500 the draw must come out below 3750; a higher reputation makes
        // leaving likelier.
        if (!human && days > 3650 && random_number(15000) + 3750 < reputation) queue(6);
        break;
    case 0: {
        // The cast reads the aims as a signed 16-bit number, so stored bits of 0xFFFD compare
        // equal to -3. For a national side the field is tested as a whole value here and not bit
        // by bit as for a club in its league.
        const bool hoped = static_cast<std::int16_t>(c->aims) == -3;
        c->confidence[0] = static_cast<std::int16_t>(std::max(c->confidence[0] - 250, 1));
        // Without that aim the small loss of 250 is all that happens, and no assessment is sent.
        if (!hoped) break;
        // Replaces the value just reduced: whatever the confidence was, it is now 3500.
        c->confidence[0] = 3500;
        send_fa_assessment(comp, side, 0);
        // Unlike band 2, this does not ask whether a human is in charge. Past ten years he goes
        // for certain. Between four and ten years, with a reputation above 6750, the draw either
        // queues him or leaves it to consider_dismissal. Otherwise he only loses confidence.
        if (days > 3650) queue(6);
        else if (reputation > 6750 && days > 1460) {
            if (random_number(15000) < reputation) queue(6);
            else consider_dismissal(side, 0);
        }
        break;
    }
    case -1:
        lower(750, 3500);
        send_fa_assessment(comp, side, -1);
        // More than four years in the job means he goes. Between two and four years a draw
        // decides, and a reputation of 8000 needs a draw below 8000 out of 20000; failing that,
        // consider_dismissal is asked. Up to two years only the confidence suffers.
        if (days > 1460) queue(6);
        else if (days > 730) {
            if (random_number(20000) < reputation) queue(0);
            else consider_dismissal(side, 0);
        }
        break;
    case -2:
        lower(1250, 3000);
        send_fa_assessment(comp, side, -2);
        // Two years in the job are enough to be queued here, and no draw is made then. A newer
        // manager faces the draw, where a reputation of 6000 needs less than 4750, and is
        // otherwise handed to consider_dismissal.
        if (days > 730 || random_number(15000) + 1250 < reputation) queue(0);
        else consider_dismissal(side, 0);
        break;
    case -3:
        lower(1750, 3000);
        send_fa_assessment(comp, side, -3);
        // The worst band spares nobody, however short his time in the job.
        queue(0);
        break;
    // Band 1 also ends here: no news and no change beyond the first-year floor.
    default: break;
    }
}

// Only the news is held back before the start date; the confidence and any queued departure have
// already been dealt with by assess_national_manager.
void MANAGER_MANAGER::send_fa_assessment(std::int32_t comp, const CLUB* side, int assessment)
{
    NEWS* news = get_news();
    if (!news || !side || match_reaction_news_before_start()) return;
    NEWS_ITEM item(6017, 0);
    item.set_field(0, side->id);
    item.set_field(1, comp);
    // The band is stored as a signed byte, and the text reader narrows it the same way so that the
    // bands below zero keep their sign.
    item.set_field(2, static_cast<std::int8_t>(assessment));
    news->send(&item, side, nullptr, nullptr, nullptr, 0);
}

int MANAGER_MANAGER::get_fa_assessment_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    text.clear();
    const news_text::FIELDS f = news_text::fields_of(item);
    const CLUB* side = news_text::club(f[0]);
    char adjective[100];
    // The substitute word keeps the adjective from being empty when the side or its nation is
    // missing, so the sentence still reads properly.
    match_reaction_news_nationality(side ? database_tables().nations.get(side->nation) : nullptr, adjective,
                                    sizeof adjective, "Sedgefordian");
    int done;
    if (mode == 0) {
        done = board_texts::set(text, "{}<%s - Nationality (eg. English)>{} FA performance assessment", adjective);
    } else {
        const news_text::NAME comp = news_text::comp_long(news_text::comp(f[1]));
        const int a = static_cast<std::int8_t>(f[2]);
        // Bands 3, 2, 0, -1 and -2 have their own wording, and -3 takes the last one, as would any
        // other value. Every version names the nationality first and the competition second, so
        // one call serves them all.
        const char* format =
            a == 3    ? "The {}<%s - Nationality (eg. English)>{} Football Association are delighted with your performance as manager within the {}<%s - Competition Name (eg. World Cup)>{}."
            : a == 2  ? "The {}<%s - Nationality (eg. English)>{} Football Association are very pleased with your performance as manager within the {}<%s - Competition Name (eg. World Cup)>{}."
            : a == 0  ? "The {}<%s - Nationality (eg. English)>{} Football Association are satisfied with your performance as manager within the {}<%s - Competition Name (eg. World Cup)>{}."
            : a == -1 ? "The {}<%s - Nationality (eg. English)>{} Football Association are less than satisfied with your performance as manager within the {}<%s - Competition Name (eg. World Cup)>{}."
            : a == -2 ? "The {}<%s - Nationality (eg. English)>{} Football Association are disappointed with your performance as manager within the {}<%s - Competition Name (eg. World Cup)>{}."
                      : "The {}<%s - Nationality (eg. English)>{} Football Association are very disappointed with your performance as manager within the {}<%s - Competition Name (eg. World Cup)>{}.";
        done = board_texts::set(text, format, adjective, comp.text);
        if (comp.text[0]) text.add_hot_word(comp.text, link_competition, f[1]);
    }
    // The adjective appears in both the headline and the body, so this link is added for both. It
    // leads to the side in field 0, not to the nation.
    if (adjective[0]) text.add_hot_word(adjective, link_club, f[0]);
    return done;
}
