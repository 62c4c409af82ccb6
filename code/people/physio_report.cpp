/*
 * Judges a player's proneness to injury, fitness and recurring injury as one physio sees them,
 * files the judgement as a news item and later puts that item into words. Control runs from
 * file_report through judge_player into the item's numbered fields. get_report_text works from
 * those fields and does not judge again, so field numbers and flag bits are a contract between the
 * two and must change together. The physio's own judgement draws no random numbers: it varies with
 * remainders of the two ids, so a pair gets the same result while their records stay the same.
 */
#include "code/people/physio_report.h"

#include <algorithm>
#include <cstring>

#include "base/comp_text.h"
#include "base/report.h"
#include "base/langlib.h"
#include "code/database/attributes.h"
#include "code/database/game_state.h"
#include "code/database/records/club_record.h"
#include "code/database/records/database_tables.h"
#include "code/finance/discipline_texts.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/people/injury.h"
#include "code/people/injury_treatment.h"
#include "code/people/report_common.h"
#include "code/services/awards.h"
#include "code/services/contracts.h"
#include "code/services/scouting.h"
#include "code/services/service_slot.h"

using namespace discipline_texts;
using namespace physio_flag;

namespace {

// A null person gives a null record, so callers can look the records up first and test for null
// afterwards.
const PLAYER* player_record(const STAFF* s) { return s ? database_tables().players.get(s->player) : nullptr; }
const NON_PLAYER* non_player_record(const STAFF* s) { return s ? database_tables().non_players.get(s->non_player) : nullptr; }

}  // namespace

// Adds a remainder of the ids (0 to 34), a fixed 30 and a band for the physio's ability, so a
// player who is not famous takes 55 to 119 days. Ids 1000 and 234 with ability 100 give 1234 % 35
// = 9, then 9 + 30 + 40 = 79.
int PHYSIO::get_contact_days_needed(const STAFF* physio, const STAFF* player)
{
    const PLAYER* record = player_record(player);
    const NON_PLAYER* staff = non_player_record(physio);
    if (!physio || !player) {
        REPORT_ERROR();
        return 180;
    }
    if (record && reports::is_famous(*record)) return 0;
    // A physio without a coaching record counts as ability 0 and lands in the slowest band, 55.
    const int ability = staff ? staff->current_ability : 0;
    const int base = ability > 140 ? 25 : ability > 80 ? 40 : 55;
    return (physio->id + player->id) % 35 + 30 + base;
}

int PHYSIO::get_age_class(const STAFF& player)
{
    const PLAYER* record = player_record(&player);
    const int limit = record ? reports::natural_age_limit(*record) : 28;
    // A veteran is at least 33 and more than a tenth past his limit; the factors 10 and 11 keep
    // this in integers. With a limit of 30, age 33 fails (330 > 330) and 34 passes (340 > 330).
    // With the fallback of 28, 33 already passes (330 > 308).
    if (player.age * 10 > limit * 11 && player.age >= 33) return 4;
    if (player.age <= 17) return 1;
    if (player.age <= 23) return 2;
    return 8;
}

int PHYSIO::get_contact_class(const STAFF& player) { return reports::contact_class(player); }

// Builds one number, d, for how much this physio can tell, and holds it against a bar for each
// finding. A high world reputation can settle a finding whatever d is.
void PHYSIO::judge_player(const STAFF* physio, const STAFF* player, int& flags, int& recurring)
{
    // Both outputs are set before the early return, so a caller whose persons lack records reads
    // no flags and no injury.
    flags = 0;
    recurring = -1;
    const PLAYER* record = player_record(player);
    const NON_PLAYER* staff = non_player_record(physio);
    if (!record || !staff) return;
    const int q = get_non_player_record_attribute(physio, staff, 10);
    const int p = record->hidden_44[1];  // injury proneness
    const int h = record->hidden_52[0];  // natural fitness
    const int rep = record->world_reputation;
    const INJURY& injury = get_injury();
    const int level = injury.get_recurring_injury_level(player);
    // Physio 1000, player 234 and q = 15 give 1234 % 120 = 34, then 34 + 150 - 60 = 124.
    int d = (physio->id + player->id) % 120 + 10 * q - 60;
    // The bar falls as p rises. Player 234 with p = 12 has 34 - 12 + 75 = 97, so d = 124 finds the
    // injury. From level 2 up, a reputation above 4750 finds it without d.
    if ((level > 0 && player->id % 40 - p + 75 < d) || (level > 1 && rep > 4750)) {
        recurring = injury.get_recurring_injury_type(player);
        // The type can come back negative, and the flag then stays off; found_recurring is thus
        // set exactly when recurring is 0 or more.
        if (recurring >= 0) {
            flags |= found_recurring;
            // At level 2 this takes p of 14 or more, since 14 + 2 = 16 > 15.
            if (level > 1 && p + level > 15) {
                flags |= wants_treatment;
                // A trait of the physio, not of the case: one whose id is a multiple of 146, such
                // as 292, has it each time he wants treatment.
                if (physio->id % 146 == 0) flags |= faith_healer;
            }
        }
    }
    // From here d is cut for a player the physio hardly knows. The recurring injury was judged
    // above with the full d, so moving that block below the cuts would make such injuries harder
    // to find.
    const int days = game_state().today.days_since(DATE(player->club_joined));
    bool known = player->club == physio->club;
    if (!known) {
        // A player now at another club still counts as known while his contract is with the
        // physio's club.
        const STAFF_CONTRACT* contract = service<CONTRACT_MANAGER_SERVICES>().get_contract(*player);
        known = contract && contract->club == physio->club;
    }
    if (!known) {
        flags |= other_club;
        // Taking the smaller value means that d falls even when it is already negative, where a
        // bare 4/10 would raise it. Above 125 the share decides (150 gives 60), below it the
        // subtraction (100 gives 25).
        d = std::min(d * 4 / 10, d - 75);
    } else if (days < get_contact_days_needed(physio, player)) {
        flags |= little_contact;
        // The same with a milder cut, changing over at 100: 124 gives 62, 80 gives 30.
        d = std::min(d / 2, d - 50);
    }
    // Sets exactly one of plain, prone and rarely_injured. Prone takes p of 18 or more, and either
    // d above 2 * p + 80 or a reputation above 4250: with p = 18 the bar is 116, so 124 passes and
    // 62 does not. For p up to 3 the bar is 2 * (50 - p), 96 for p = 2.
    if (p > 3) flags |= p < 18 || (2 * p + 80 >= d && rep < 4251) ? plain : prone;
    else flags |= 2 * (50 - p) < d || rep > 4250 ? rarely_injured : plain;
    // Values of h from 6 to 15 set no fitness flag.
    if (h >= 16) {
        if (2 * (50 - h) < d || (rep > 4750 && h > 17)) flags |= fine_athlete;
    } else if (h <= 5) {
        // Read without the negation: poor fitness is noted when d is above 2 * h + 80 (88 for h =
        // 4), or when the reputation is above 4750 and h is at most 3.
        if (!(2 * h + 80 >= d && (rep < 4751 || h > 3))) flags |= poor_fitness;
    }
}

int PHYSIO::file_report(const STAFF* physio, const STAFF* player)
{
    DATABASE_TABLES& t = database_tables();
    const CLUB* club = physio ? t.clubs.get(physio->club) : nullptr;
    // Both must belong to a club in the table; otherwise nothing is judged, flagged or sent.
    if (!club || !player || !t.clubs.get(player->club)) return 0;
    int flags = 0, recurring = -1;
    judge_player(physio, player, flags, recurring);
    NEWS_ITEM item(physio_report_news_type);
    item.set_field(0, physio->id);
    // A person takes four fields, the id and then his name: 0 to 3 for the physio, 4 to 7 for the
    // player. name_from_fields reads them back by the same numbers.
    set_name_fields(item, 1, *physio);
    item.set_field(4, player->id);
    set_name_fields(item, 5, *player);
    item.set_field(8, flags);
    item.set_field(9, recurring);
    item.set_field(10, get_age_class(*player));
    item.set_field(11, get_contact_class(*player));
    std::int32_t good = 0, bad = 0;
    service<SCOUTING_SERVICES>().judge_player_personality(*physio, *player, good, bad);
    item.set_field(12, good);
    item.set_field(13, bad);
    const INJURY& injury = get_injury();
    const INJURY_RECORD* current = injury.get_current_injury(player);
    // -1 stands for no present injury; type 0 is an injury, which is why the text tests for >= 0.
    item.set_field(14, current ? current->type : -1);
    item.set_field(15, current ? current->days_left_full : -1);
    // Done before sending, so the player keeps the flag even when this returns 0.
    if (flags & found_recurring) set_physio_flag(player->id, true);
    NEWS* news = get_news();
    return news && news->send_to_club_manager(&item, club) ? 1 : 0;
}

namespace {

// The verdict on his proneness and fitness. A report without enough contact says so whatever else it found.
const char* verdict_format(int f, bool injured)
{
    if (f & little_contact)
        return "<%s - Physio Name (eg. Ewan Tolmie)> indicates that he has not had enough contact with <%s - Player Name (eg. Callum Rennie)> to be able to make a judgement as to his general fitness.";
    // The fitness flags only change the wording for a prone player; without prone they do not
    // reach the verdict.
    if (f & prone) {
        if (f & fine_athlete)
            return "In his report, physio <%s - Physio Name (eg. Ewan Tolmie)>{} indicates that he believes <%s - Player Name (eg. Gavin Ashcroft)>{} to be a fine athlete who is unfortunately rather prone to injuries.";
        if (f & poor_fitness)
            return "In his report, physio <%s - Physio Name (eg. Ewan Tolmie)>{} states his belief that <%s - Player Name (eg. Gavin Ashcroft)>{s} difficulty in sustaining his fitness leaves him somewhat prone to injuries.";
        return "In his report, physio <%s - Physio Name (eg. Ewan Tolmie)>{} has indicated that he believes <%s - Player Name (eg. Gavin Ashcroft)>{} is somewhat prone to injuries.";
    }
    if (f & rarely_injured)
        return "In his report, physio <%s - Physio Name (eg. Ewan Tolmie)>{} has indicated that he believes <%s - Player Name (eg. Stuart Menzies)>{} will rarely succumb to injury.";
    // Reached when proneness is plain, so a recurring injury sets the verdict only if nothing
    // stronger was said.
    if (f & found_recurring)
        return "<%s - Physio Name (eg. Ewan Tolmie)>{} has indicated in his report that he has long term concerns over <%s - Player Name (eg. Stuart Menzies)>{s} fitness.";
    return injured ? "<%s - Physio Name (eg. Ewan Tolmie)>{} has indicated in his report that he has no long term concerns over <%s - Player Name (eg. Stuart Menzies)>{}."
                   : "<%s - Physio Name (eg. Ewan Tolmie)>{} has indicated in his report that he has no concerns over <%s - Player Name (eg. Stuart Menzies)>{}.";
}

}  // namespace

int PHYSIO::get_report_text(const NEWS_ITEM& item, int full, COMP_TEXT& text)
{
    const int f = item.get_field(8);
    const int recurring = item.get_field(9);
    const int current = item.get_field(14);
    const int days = item.get_field(15);
    const ITEM_NAME physio_short = name_from_fields(item, 0, 1, 5);
    const ITEM_NAME player_short = name_from_fields(item, 4, 5, 5);
    constexpr int g = GRAMMAR_UNKNOWN;
    if (!full) {
        static const char* const headlines[3] = {
            "Physio <%s - Physio Name (eg. Tarbet)>{} reports on <%s - Player Name (eg. Dunmore)>{}",
            "<%s - Player Name (eg. Dunmore)>{} medical report",
            "<%s - Physio Name (eg. Tarbet)>{} gives <%s - Player Name (eg. Dunmore)>{} verdict"};
        // The remainder of a negative sum is negative in C++, so 3 is added before the second one:
        // -4 gives -1, then 2. Ids 1000 and 234 give 1234 % 3 = 1, the headline without the
        // physio.
        const int which = ((item.get_field(0) + item.get_field(4)) % 3 + 3) % 3;
        // Headline 1 has a single name slot, so it must be given the player alone.
        const int result = which == 1 ? say(text, headlines[1], g, player_short.text)
                                      : say(text, headlines[which], g, physio_short.text, player_short.text);
        add_person_link(text, item, 0, 1, physio_short.text);
        add_person_link(text, item, 4, 5, player_short.text);
        return result;
    }
    const ITEM_NAME physio = name_from_fields(item, 0, 1, 1);
    const ITEM_NAME player = name_from_fields(item, 4, 5, 1);
    reports::PARAGRAPH verdict, health, injury_text, advice;
    // Every verdict names the physio first and the player second, so one argument order serves
    // them all; a new format has to keep it.
    reports::write(verdict, verdict_format(f, current >= 0), {g, g, g, g}, physio.text, player.text);
    // The health paragraph follows a verdict without concerns.
    if ((f & (found_recurring | prone | rarely_injured | little_contact)) == 0) {
        // Fields 12 and 13 hold the good and bad traits from the scouting service. With the bit
        // set in both, the good one wins.
        if (item.get_field(12) & 0x20)
            reports::write(health, "He also mentions that <%s - Player Name eg Ferrante>{s} professional approach to his health should help minimise his injuries in the future.", {g}, player_short.text);
        else if (item.get_field(13) & 0x20)
            reports::write(health, "However he believes that <%s - Player Name eg Ferrante>{} has a very lax approach to his health and diet.", {g}, player_short.text);
    }
    char recurring_name[64] = "";
    const int recurring_grammar = recurring >= 0 ? INJURY::get_injury_name_grammar(recurring) : g;
    if (recurring >= 0) INJURY::get_injury_name(recurring, recurring_name, sizeof recurring_name, 1);
    if (current < 0) {
        if (recurring >= 0) {
            // The opening words are chosen to run on from the verdict paragraph printed just
            // before.
            const char* format =
                (f & found_recurring) ? "This is because <%s - Physio Name (eg. Ewan Tolmie)>{} believes <%s - Player Name (eg. Callum Rennie)>{} is carrying {}<%s - Injury String (eg. Groin Injury)>{} which could cause problems in the future."
                : (f & prone)         ? "<%s - Physio Name (eg. Ewan Tolmie)>{} also believes that <%s - Player Name (eg. Callum Rennie)>{} is carrying {}<%s - Injury String (eg. Groin Injury)>{} which could cause problems in the future."
                                      : "However <%s - Physio Name (eg. Ewan Tolmie)>{} believes that <%s - Player Name (eg. Callum Rennie)>{} is carrying {}<%s - Injury String (eg. Groin Injury)>{} which could cause problems in the future.";
            reports::write(injury_text, format, {g, g, recurring_grammar, recurring_grammar}, physio_short.text,
                           player_short.text, recurring_name);
        }
    } else {
        char current_name[64] = "", period[64] = "";
        INJURY::get_injury_name(current, current_name, sizeof current_name, 1);
        const int current_grammar = INJURY::get_injury_name_grammar(current);
        service<HISTORY_TEXT_CALLS>().get_duration_text(days, period, sizeof period, 1);
        // Three cases: no recurring injury found, the present injury is itself the recurring one,
        // or the two differ. In the last case the paragraph names the recurring injury and
        // mentions the present one without name or duration.
        if (!(f & found_recurring))
            reports::write(injury_text, "<%s - Player Name eg Menzies>{} currently has {}<%s - Injury string (eg. Cold)>{} and is not expected to be fully fit for at least <%s - Time Period (eg. a week)>.",
                           {g, current_grammar, current_grammar}, player_short.text, current_name, period);
        else if (recurring == current)
            reports::write(injury_text, "<%s - Player Name eg Menzies>{} currently has {}<%s - Injury string (eg. Cold)>{} and is not expected to be fully fit for at least <%s - Time Period (eg. a week)>.\n\nUnfortunately <%s - Physio eg Tolmie> believes that the injury is likely to recur in the future.",
                           {g, current_grammar, current_grammar}, player_short.text, current_name, period, physio_short.text);
        else
            reports::write(injury_text, "In addition to his current injury, <%s - Physio Name (eg. Ewan Tolmie)>{} believes that <%s - Player Name (eg. Callum Rennie)>{} is carrying {}<%s - Injury String (eg. Groin Injury)>{} which could cause problems in the future.",
                           {g, g, recurring_grammar, recurring_grammar}, physio_short.text, player_short.text, recurring_name);
    }
    if ((f & wants_treatment) && recurring >= 0) {
        static constexpr int specialist[] = {11, 17, 23, 30, 35, 41, 59, 76};
        // The faith healer goes before the injury type; after that, types in the specialist list
        // get an examination and the others surgery.
        const char* format =
            (f & faith_healer) ? "The physio recommends letting a faith healer look at this injury."
            : std::find(std::begin(specialist), std::end(specialist), recurring) != std::end(specialist)
                ? "The physio recommends letting a specialist examine this injury to avoid further complications in the future. The player would be unavailable for between one and three weeks while being treated."
                : "The physio recommends surgery to correct this problem. This surgery would put the player out of the team for somewhere between two and four months, but would cure his recurring injury.";
        reports::write(advice, format, {});
    }
    char body[4096] = "";
    // Advice takes the place of the health paragraph. Nothing is lost: judge_player sets
    // wants_treatment only together with found_recurring, which keeps health empty.
    if (advice.text[0]) reports::join(body, sizeof body, {verdict.text, injury_text.text, advice.text});
    else reports::join(body, sizeof body, {verdict.text, health.text, injury_text.text});
    const int result = text.set_text(body);
    // The paragraphs use two forms of each name, so each form gets its own link to the person.
    add_person_link(text, item, 0, 1, physio.text);
    add_person_link(text, item, 4, 5, player.text);
    add_person_link(text, item, 0, 1, physio_short.text);
    add_person_link(text, item, 4, 5, player_short.text);
    return result;
}
