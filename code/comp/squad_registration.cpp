// The continental squad registration: the three phases of a season, a club's registration and news 25.
//
// Players on loan stand in a club's squad list like any other and are candidates; a trial contract keeps a
// player out. The registration byte's 0x08 bars a player from every registration, 0x10 from candidacy.
#include <algorithm>
#include <cstdlib>

#include "base/comp_text.h"
#include "code/comp/comp.h"
#include "code/comp/comp_objects.h"
#include "code/comp/squad_manager.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/people_records.h"
#include "code/match/team_picker.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/news/news_text.h"
#include "code/news/news_text_parts.h"
#include "code/services/service_slot.h"
#include "code/services/squad_contracts.h"

namespace {

// Runs the squad registration for three continental competitions and writes its news. A phase
// start walks the teams of each competition: a computer club is registered at once, while a club
// with a human manager gets a news item whose numbered fields carry the phase and the counts. Both
// paths share the per-player status byte, which carries the result from one phase to the next, so
// phase 1 has to run first because it clears that byte. The text writer later builds the title and
// body from the stored fields alone, without looking at the squad again.
constexpr int contract_trial_type = 5;
// The registration team: the numbering eleven, then fourteen more.
constexpr std::uint16_t registration_codes[25] = {1,    0x804, 0x84, 0x210, 0x204, 0x204, 0x810, 0x210, 0x240,
                                                  0x240, 0x90, 0x10, 1,     4,     0x40,  0x40,  0x10,  4,
                                                  0x40, 1,    4,    0x40,  0x40,  0x10,  4};

// A person whose contract can't be viewed counts as not on trial, because the type is read only
// after the call succeeds.
bool on_trial(const STAFF* person)
{
    SQUAD_CONTRACT_VIEW view;
    return service<SQUAD_CONTRACT_CALLS>().view_contract(person->id, false, &view) && view.type == contract_trial_type;
}

// Copies the squad list into a vector without its empty slots, keeping the list order. That order
// matters later: phase 3 releases players in the order they stand here.
std::vector<STAFF*> registered_squad(CLUB* club)
{
    STAFF* list[100] = {};
    get_club_squad_list(club, list, 0);
    std::vector<STAFF*> out;
    const std::int32_t staff_count = database_tables().staff.count;
    // Ids at or beyond the staff count are dropped, so the callers only touch the status of people
    // in the staff table.
    for (int i = 0; i < squad_number_limit; ++i)
        if (list[i] && list[i]->id < staff_count) out.push_back(list[i]);
    return out;
}

}  // namespace

// Phase 1 stamps the year and wipes the old statuses; phases 2 and 3 build on what the earlier
// phases left. An absent competition object is skipped and the others still run.
void SQUAD_MANAGER::start_registration_phase(int phase)
{
    DATABASE_TABLES& t = database_tables();
    if (phase == 1) {
        registration_year = game_state().today.year;
        // The whole staff table is cleared, not just the clubs in these competitions, so a player
        // who has changed clubs brings no old registration with him. The barring bits go too.
        for (STAFF& person : t.staff.counted()) person.european_squad_status = 0;
    }
    const std::int32_t comps[3] = {EUROPEAN_CHAMPIONS_CUP, UEFA_CUP, INTER_TOTO_CUP};
    for (const std::int32_t id : comps) {
        COMP* comp = get_comp_object(id);
        if (!comp) continue;
        std::vector<CLUB*> teams;
        comp->get_all_teams(teams, 0);
        for (CLUB* club : teams) {
            // A club can be listed as a team of a competition while its own continental
            // competition is another one. This test handles it only under the matching id.
            if (!club || club->continental_comp_id != id) continue;
            if (NEWS::club_has_human_manager(club)) send_registration_news(club, id, phase);
            else register_european_squad(club, phase, 0);
        }
    }
}

// Filters the squad, lets the team picker choose from it, then turns the picks into status marks.
// With proposal set, the marks are provisional (1 and 4) and a later call for phase 2 or 3 takes
// them back, so a proposal can be repeated; without it they are final (2 and 0). A null club gives
// 0.
std::int8_t register_european_squad(CLUB* club, int phase, int proposal)
{
    if (!club) return 0;
    // A direct phase 1 registration stops at 11 + 9 = 20 players and leaves five places for later
    // phases. A proposal, or a later phase, works with the full 11 + 14 = 25.
    const int substitutes = phase == 1 && !proposal ? 9 : 14;
    const int most = 11 + substitutes;
    std::vector<STAFF*> candidates;
    int c = 0;
    for (STAFF* p : registered_squad(club)) {
        const std::uint8_t byte = static_cast<std::uint8_t>(p->european_squad_status);
        if (on_trial(p) || (byte & (registration_barred | registration_blocked))) continue;
        // Undoes an earlier proposal before counting: proposed players become unregistered and
        // those marked for replacement become registered again. Done after the count, the latter
        // would be missing from c.
        if (phase != 1) {
            if (byte == registration_proposed) p->european_squad_status = 0;
            else if (byte == registration_replaced) p->european_squad_status = registration_made;
        }
        if (p->european_squad_status == registration_made) ++c;
        candidates.push_back(p);
    }
    STAFF* chosen[25] = {};
    if (!candidates.empty())
        pick_players_for_positions(candidates.data(), static_cast<int>(candidates.size()), registration_codes, 11,
                                   substitutes, chosen, 0x5840, club, nullptr, nullptr, 0, nullptr, nullptr, 0, nullptr);
    const auto picked = [&](const STAFF* p) { return std::find(chosen, chosen + 25, p) != chosen + 25; };
    // Phase 3 frees places by dropping at most two registered players whom the picker left out,
    // the first two in squad order.
    if (phase == 3) {
        int released = 0;
        for (STAFF* p : candidates) {
            if (released >= 2) break;
            if (p->european_squad_status != registration_made || picked(p)) continue;
            p->european_squad_status = static_cast<std::int8_t>(proposal ? registration_replaced : 0);
            ++released;
            // The count isn't lowered below 21, which limits the places opened here. From 25 two
            // releases give 23, so two places are free; from 24 they give 22 and three places;
            // from 23 or 22 they stop at 21 and four places. This agrees with the numbers in the
            // phase 3 news text.
            if (c > 21) --c;
        }
    }
    // Goes through the picks from the front, so when places run out the later entries are the ones
    // left out. Null entries are positions for which nobody was chosen.
    for (int k = 0; k < most; ++k) {
        STAFF* p = chosen[k];
        if (!p) continue;
        const std::uint8_t byte = static_cast<std::uint8_t>(p->european_squad_status);
        const auto mark = static_cast<std::int8_t>(proposal ? registration_proposed : registration_made);
        if (phase == 1) {
            if (byte & registration_barred) continue;
            p->european_squad_status = mark;
            ++c;
        } else {
            if (byte == registration_made || (byte & registration_barred)) continue;
            // Players already registered were skipped above and use no new place; only newcomers
            // are held to the limit. With c at 23 and a limit of 25, the first two newcomers are
            // marked and the rest stay as they were.
            if (c < most) {
                p->european_squad_status = mark;
                ++c;
            }
        }
    }
    return static_cast<std::int8_t>(c);
}

// Builds news 25 for a club's manager from the current statuses. It registers nobody: field 3
// starts at 0 and shows that the registration is still to be done.
void send_registration_news(const CLUB* club, std::int32_t comp, int phase)
{
    NEWS* news = get_news();
    if (!club || !news) return;
    int n = 0;
    for (STAFF* p : registered_squad(const_cast<CLUB*>(club))) {
        const std::uint8_t byte = static_cast<std::uint8_t>(p->european_squad_status);
        // Any mark counts here, proposed and replaced ones included, unless a barring bit is set
        // as well.
        if (byte != 0 && !(byte & (registration_barred | registration_blocked))) ++n;
    }
    // A full list of 25 leaves nothing to do in phases 1 and 2. Phase 3 still goes out, since two
    // players may be exchanged.
    if (n == 25 && phase != 3) return;
    // In phase 3 the maximum is two above the present count, capped at 25: 20 gives 22, while 24
    // and 25 both give 25.
    const int most = phase == 3 ? std::min(n + 2, 25) : 25;
    NEWS_ITEM item(25, 0);
    item.set_field(0, club->id);
    // Inter Toto Cup clubs are told about the UEFA Cup instead. The test for a non-negative index
    // keeps a negative comp from matching a negative index.
    item.set_field(1, comp == INTER_TOTO_CUP && INTER_TOTO_CUP >= 0 ? UEFA_CUP : comp);
    item.set_field(2, phase);
    item.set_field(3, 0);
    item.set_field(4, most);
    item.set_field(5, n);
    item.set_field(6, 0);
    news->send_to_club_manager(&item, club);
}

// Writes the title when body is 0, otherwise the text for the phase in field 2. In the argument
// lists the values for the {} marks come first, two per name, and the values for the <%...> parts
// follow in sentence order; a changed sentence must keep both groups in step.
int write_registration_news_text(const NEWS_ITEM& item, int body, COMP_TEXT& text)
{
    using namespace news_text;
    const FIELDS f = fields_of(item);
    const NAME c = club_short(club(f[0]));
    const NAME k = comp_short(comp(f[1]));
    const int phase = f[2];
    if (!body) {
        const char* title = phase == 1   ? "{}<%s - Club Name(e.g.Chelsea)>{} to register players for qualifying phase"
                            : phase == 2 ? "{}<%s - Club Name(e.g.Chelsea)>{} to register players for next phase"
                                         : "{}<%s - Club Name(e.g.Chelsea)>{} to register players for later stages";
        set(text, title, c.grammar, c.grammar, c.text);
        if (f[0] >= 0) text.add_hot_word(c.text, link_club, f[0]);
        return 1;
    }
    if (phase == 1) {
        set(text,
            "{}<%s - Club Name(e.g.Chelsea)>{} have been requested to register a maximum of <%d - number(e.g.25)> players to be eligible for the qualifying phase of the {}<%s - Competition Name(e.g.UEFA Cup)>{}.",
            c.grammar, c.grammar, k.grammar, k.grammar, c.text, f[4], k.text);
        // Field 6 holds the number registered, and a negative value leaves the sentence out.
        if (f[3] != 0 && f[6] >= 0) add(text, "\n\n<%d - Number(e.g.24)> players were registered.", f[6]);
    } else if (phase == 2) {
        // The places still open: a maximum of 25 with 20 registered gives h = 5, written as "5
        // more players". With nobody registered yet the word "more" is dropped.
        const int h = f[4] - f[5];
        const bool league = f[1] == EUROPEAN_CHAMPIONS_CUP && EUROPEAN_CHAMPIONS_CUP >= 0;
        // One more player, a first registration of h players, or h more.
        const auto may_register = [&](const char* one, const char* first, const char* more) {
            // The singular sentence has no number in it, so h must not be passed; the other two
            // take it between the club and competition names.
            if (h == 1) set(text, one, c.grammar, c.grammar, k.grammar, k.grammar, c.text, k.text);
            else set(text, f[5] == 0 ? first : more, c.grammar, c.grammar, k.grammar, k.grammar, c.text, h, k.text);
        };
        if (league)
            may_register("{}<%s - Club Name(e.g.Chelsea)>{} may register one more player to be eligible for the first group stage of the {}<%s - Competition Name(e.g.UEFA Cup)>{}.",
                         "{}<%s - Club Name(e.g.Chelsea)>{} may register <%d - number(e.g.2)> players to be eligible for the first group stage of the {}<%s - Competition Name(e.g.UEFA Cup)>{}.",
                         "{}<%s - Club Name(e.g.Chelsea)>{} may register <%d - number(e.g.2)> more players to be eligible for the first group stage of the {}<%s - Competition Name(e.g.UEFA Cup)>{}.");
        else
            may_register("{}<%s - Club Name(e.g.Chelsea)>{} may register one more player to be eligible for the first three rounds of the {}<%s - Competition Name(e.g.UEFA Cup)>{}.",
                         "{}<%s - Club Name(e.g.Chelsea)>{} may register <%d - number(e.g.2)> players to be eligible for the first three rounds of the {}<%s - Competition Name(e.g.UEFA Cup)>{}.",
                         "{}<%s - Club Name(e.g.Chelsea)>{} may register <%d - number(e.g.2)> more players to be eligible for the first three rounds of the {}<%s - Competition Name(e.g.UEFA Cup)>{}.");
        if (f[3] != 0) {
            if (f[6] == 0) add(text, "\n\nNo further players were registered.");
            else if (f[6] == 1) add(text, "\n\nOne more player has been registered.");
            else if (f[6] > 0 && f[5] == 0) add(text, "\n\n<%d - number(e.g.2)> players were registered.", f[6]);
            else if (f[6] > 0) add(text, "\n\n<%d - number(e.g.2)> more players were registered.", f[6]);
        }
    } else {
        // The wording follows the count before this phase: 24 leaves one extra place besides the
        // two replacements, 25 leaves replacements only, and other counts get two of each.
        if (f[5] == 24)
            set(text, "{}<%s - Club Name(e.g.Chelsea)>{} may register one additional player and two replacement players to be eligible for the later stages of the {}<%s - Competition Name(e.g.UEFA Cup)>{}.",
                c.grammar, c.grammar, k.grammar, k.grammar, c.text, k.text);
        else if (f[5] == 25)
            set(text, "{}<%s - Club Name(e.g.Chelsea)>{} may register two additional players to be eligible for the later stages of the {}<%s - Competition Name(e.g.UEFA Cup)>{}. These players must replace two players already registered.",
                c.grammar, c.grammar, k.grammar, k.grammar, c.text, k.text);
        else
            set(text, "{}<%s - Club Name(e.g.Chelsea)>{} may register two additional players and two replacement players to be eligible for the later stages of the {}<%s - Competition Name(e.g.UEFA Cup)>{}.",
                c.grammar, c.grammar, k.grammar, k.grammar, c.text, k.text);
        if (f[3] != 0) add(text, "\n\nThe registration list for this season has been finalised.");
    }
    if (f[0] >= 0) text.add_hot_word(c.text, link_club, f[0]);
    if (f[1] >= 0) text.add_hot_word(k.text, link_competition, f[1]);
    return 1;
}
