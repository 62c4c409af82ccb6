// Friendly tournaments: the slots, the invitations and replies, the creation of the competition, the end of a
// tournament and the texts that tell whether an invitation still stands.
#include <algorithm>
#include <cstring>

#include "base/blob_list.h"
#include "base/langlib.h"
#include "base/random.h"
#include "base/report.h"
#include "code/comp/comp_objects.h"
#include "code/comp/cup.h"
#include "code/comp/fix_man.h"
#include "code/comp/friendly.h"
#include "code/comp/friendly/friendly_common.h"
#include "code/comp/friendly/mini_comps.h"
#include "code/database/national_sides.h"
#include "code/services/managers.h"
#include "code/services/service_slot.h"

using namespace friendly_detail;

// Runs friendly tournaments for three or four clubs, each held in one of a fixed set of slots. A
// slot is filled here, send_tournament_invitations queues it, and process_tournament_replies
// collects the answers and calls create_tournament once the invited places have accepted. The
// teams and replies of a slot are parallel arrays; places from 1 on are the invited ones, and -1
// is an empty place. The slot owns its competition, which is registered under first_tournament_id
// plus the slot index until end_tournament frees both. After a load, restore_slot_competitions
// rebuilds the competitions that are still awaited.
FRIENDLY_TOURNAMENT* FRIENDLY::create_tournament_slot(std::int32_t organiser, std::uint8_t kind, const DATE& start,
                                                      std::uint8_t points_for_win, std::uint8_t separator,
                                                      std::int16_t extra_time, std::int16_t decider,
                                                      std::int16_t team_count, const std::int32_t clubs[4],
                                                      const char* name)
{
    if (!valid_club(organiser) || team_count < 3 || team_count > 4) {
        REPORT_ERROR();
        return nullptr;
    }
    for (auto& slot : slots) {
        if (slot.in_use()) continue;
        slot.competition.reset();
        slot.organiser = organiser;
        slot.start = start;
        slot.kind = kind;
        slot.points_for_win = points_for_win;
        slot.separator = separator;
        slot.extra_time = extra_time;
        slot.decider = decider;
        slot.team_count = team_count;
        for (int p = 0; p < 4; ++p) {
            // Without a club list the places start empty and can be filled later.
            slot.teams[static_cast<std::size_t>(p)] = clubs ? clubs[p] : -1;
            slot.replies[static_cast<std::size_t>(p)] = friendly_asked;
        }
        slot.screen_open = slot.screen_value = 0;
        // Clearing the name and copying one byte less than its size keeps it terminated, however
        // long the given name is.
        std::memset(slot.name, 0, sizeof slot.name);
        if (name) std::strncpy(slot.name, name, sizeof slot.name - 1);
        // The slot may still be marked from its last use; a mark left here would make
        // restore_slot_competitions load a competition into it.
        awaiting_object[slot.slot_index] = false;
        return &slot;
    }
    // With the slots all taken the result is null without an error report, so the caller must test
    // it.
    return nullptr;
}

// Queues the slot and sends news to the invited clubs that have a human manager. It can be called
// again after a change of teams, since only places still in the plain asked state are handled.
void FRIENDLY::send_tournament_invitations(FRIENDLY_TOURNAMENT* slot)
{
    if (!slot) {
        REPORT_ERROR();
        return;
    }
    // Taking the slot off first keeps it in the queue once and moves it to the end.
    take_off_pending(slot);
    pending_tournaments.push_back(slot);
    for (int p = 1; p < slot->team_count && p < 4; ++p) {
        const std::int32_t club = slot->teams[static_cast<std::size_t>(p)];
        if (club < 0 || slot->replies[static_cast<std::size_t>(p)] != friendly_asked) continue;
        if (club_has_human_manager(club)) {
            // From here on process_tournament_replies leaves this place alone until its reply is
            // changed, as it decides only places that are still friendly_asked.
            slot->replies[static_cast<std::size_t>(p)] = friendly_asked_by_news;
            send_club_news(tournament_news_invitation, club,
                           {{0, slot->organiser}, {1, club}, {2, slot->slot_index}, {3, 2}, {5, slot->start.day},
                            {6, slot->start.year}});
        }
    }
}

// Adds a club to the human's tournament or takes it out, then sends the invitations again. Adding
// a club that is already in is an error; removing one that is not in changes no place.
void FRIENDLY::invite_to_human_tournament(std::int32_t club, int invite)
{
    FRIENDLY_TOURNAMENT* slot = find_human_tournament_slot();
    if (!slot) {
        REPORT_ERROR();
        return;
    }
    const auto place = std::find(slot->teams.begin(), slot->teams.end(), club);
    if (invite) {
        if (place != slot->teams.end()) {
            REPORT_ERROR();
            return;
        }
        for (int p = 0; p < 4; ++p)
            if (slot->teams[static_cast<std::size_t>(p)] < 0) {
                slot->teams[static_cast<std::size_t>(p)] = club;
                slot->replies[static_cast<std::size_t>(p)] = friendly_asked;
                break;
            }
    } else if (place != slot->teams.end()) {
        *place = -1;
    }
    send_tournament_invitations(slot);
}

// Same idea as request_factor, but with no lower start for a home side. 1.52625 is 1.65 * 0.925,
// the reduction for a different nation. An unknown nation gives 0, which
// process_tournament_replies takes as a refusal.
double FRIENDLY::tournament_factor(const CLUB& invited, const CLUB& organiser)
{
    const NATION* a = nation_at(invited.nation);
    const NATION* b = nation_at(organiser.nation);
    if (!a || !b) return 0;
    double factor = a->id == b->id ? 1.65 : 1.52625;
    if (a->region != b->region) factor *= 0.85;
    const std::int32_t ca = a->continent, cb = b->continent;
    if (ca != cb) factor *= 0.85;
    double distance = 0;
    if (ground_distance(invited, organiser, distance)) {
        const double attendance = invited.lowest_attendance;
        // Here the invited club's lowest attendance counts. With 30000 spectators the multiplier
        // is 1.5 at distance 0 and about 1.04 at distance 20, where the divisor is 12 * 60000.
        factor *= 1 + attendance / ((distance * 0.55 + 1) * 60000);
    }
    return factor;
}

// Settles the open invitations of a slot and creates the competition once the invited clubs have
// accepted. Accepted places are counted afresh on each call, so the answers may come in over
// several calls.
void FRIENDLY::process_tournament_replies(FRIENDLY_TOURNAMENT* slot, int computer, std::int32_t answering_club)
{
    if (!slot || !slot->in_use()) {
        REPORT_ERROR();
        return;
    }
    const int count = std::clamp<int>(slot->team_count, 0, 4);
    const CLUB* organiser = club_at(slot->organiser);
    int accepted = 0;
    for (int p = 1; p < count; ++p) {
        const std::size_t place = static_cast<std::size_t>(p);
        const std::int32_t club = slot->teams[place];
        if (club >= 0 && slot->replies[place] == friendly_asked) {
            const bool human = is_human(club, 0);
            // A human-managed club is decided only when it is the one named as answering. Other
            // clubs are decided when named or when the computer flag is set.
            const bool answers = human ? club == answering_club : (computer || club == answering_club);
            if (answers) {
                bool yes = false;
                const CLUB* invited = club_at(club);
                // The club must be free for the whole span of the tournament, not just on its
                // first day.
                if (invited && organiser && is_club_free(slot->start, club, slot->kind)) {
                    const double factor = tournament_factor(*invited, *organiser);
                    yes = factor > 0 && reputation_test_passes(factor, invited->reputation, organiser->reputation);
                }
                if (yes) {
                    slot->replies[place] = friendly_accepted;
                } else {
                    slot->teams[place] = -1;
                    slot->replies[place] = 0;
                    if (!is_human(slot->organiser, 1)) {
                        // Only a computer organiser gets a replacement; a human one keeps the
                        // empty place to fill. The replacement is asked now but decided in a later
                        // call, because this loop has already reached its place.
                        find_replacement_invitee(slot, p);
                        if (slot->teams[place] >= 0) {
                            slot->replies[place] = friendly_asked;
                            send_tournament_invitations(slot);
                        }
                    }
                }
                // The news names the club that answered, read before a replacement could take its
                // place.
                send_club_news(tournament_news_answer, slot->organiser,
                               {{0, slot->organiser}, {1, club}, {2, slot->start.day}, {3, slot->start.year},
                                {4, yes ? friendly_accepted : friendly_declined}, {5, slot->slot_index}});
            }
        }
        if (slot->teams[place] >= 0 && slot->replies[place] == friendly_accepted) ++accepted;
    }
    if (accepted == count - 1 && !slot->competition) {
        // Acceptances may be days old, so the clubs are checked again before anything is built. A
        // club may have got a fixture since, or may be in twice, because find_replacement_invitee
        // does not look at the other places. Each place that fails is emptied and lowers the
        // count, so with four teams one failure leaves 2 of 3 and nothing is created this time.
        for (int p = 1; p < count; ++p) {
            const std::size_t place = static_cast<std::size_t>(p);
            const std::int32_t club = slot->teams[place];
            if (club < 0) continue;
            bool twice = false;
            for (int q = 0; q < count; ++q)
                if (q < p && slot->teams[static_cast<std::size_t>(q)] == club) twice = true;
            if (twice || !is_club_free(slot->start, club, slot->kind)) {
                slot->teams[place] = -1;
                slot->replies[place] = 0;
                --accepted;
            }
        }
    }
    if (accepted == count - 1 && !slot->competition) create_tournament(*slot);
}

// Turns a full slot into a real competition. The competition record for the slot already exists in
// the database and is overwritten with the tournament's name, area and the organiser's colours.
void FRIENDLY::create_tournament(FRIENDLY_TOURNAMENT& slot)
{
    const std::int32_t comp_id = first_tournament_id + slot.slot_index;
    CLUB_COMP* comp = database_tables().comps.get(comp_id);
    const CLUB* organiser = club_at(slot.organiser);
    if (!comp || !organiser) {
        REPORT_ERROR();
        return;
    }
    const int count = std::clamp<int>(slot.team_count, 0, 4);
    const std::int32_t organiser_nation = club_nation(*organiser);
    // The competition belongs to a nation only if the clubs all share the organiser's; an unknown
    // club or nation rules that out.
    bool common = organiser_nation >= 0;
    for (int p = 1; p < count && common; ++p) {
        const CLUB* club = club_at(slot.teams[static_cast<std::size_t>(p)]);
        common = club && club_nation(*club) == organiser_nation;
    }
    const NATION* nation = nation_at(organiser_nation);
    const std::int32_t continent = nation ? std::int32_t{nation->continent} : -1;
    comp->id = comp_id;
    std::memset(comp->name, 0, sizeof comp->name);
    std::memset(comp->short_name, 0, sizeof comp->short_name);
    // The fields were zeroed and at least one byte is left over, so both names stay terminated.
    // The short name is simply the full one cut to size.
    std::memcpy(comp->name, slot.name, std::min(sizeof comp->name - 1, std::strlen(slot.name)));
    std::memcpy(comp->short_name, slot.name, std::min(sizeof comp->short_name - 1, std::strlen(slot.name)));
    // The literal has one written zero and the implied one, which makes exactly the four bytes
    // copied.
    std::memcpy(comp->abbreviation, "Fr\0", 4);
    comp->continent = continent >= 0 && database_tables().continents.get(continent) ? continent : -1;
    comp->nation = common ? organiser_nation : -1;
    comp->colour_1 = organiser->home_colour_1;
    comp->colour_2 = organiser->home_colour_2;
    comp->reputation = 0;
    // 1 stands for a shared nation, 2 for a known continent of the organiser and 4 for neither.
    const std::uint8_t scope = common ? 1 : comp->continent >= 0 ? 2 : 4;
    const std::int16_t rules = tournament_match_rules(slot.extra_time, slot.decider);
    const std::int16_t year = static_cast<std::int16_t>(slot.start.year);
    std::int32_t teams[4];
    for (int p = 0; p < 4; ++p) teams[p] = slot.teams[static_cast<std::size_t>(p)];
    if (slot.kind == 1) {
        slot.competition = make_mini_cup(teams, comp, slot.start, year, scope, rules);
    } else {
        const std::uint8_t order[4] = {slot.separator, 1, 2, 3};
        slot.competition = make_mini_league(count, teams, comp, slot.start, slot.points_for_win, 1, order, year, scope, rules);
    }
    if (!slot.competition) REPORT_ERROR();
    // The registry gets a plain pointer while the slot keeps ownership, so the entry must be
    // cleared before the competition is destroyed, as end_tournament does.
    set_comp_object(comp_id, slot.competition.get());
    if (auto* cup = dynamic_cast<CUP*>(slot.competition.get())) cup->schedule_round(0);
}

// Looks for a club of about the organiser's standing to fill a place. The place is left as it was
// if none is found, which the caller sees by testing it again.
void FRIENDLY::find_replacement_invitee(FRIENDLY_TOURNAMENT* slot, int place)
{
    if (!slot || place < 0 || place >= 4) return;
    const CLUB* organiser = club_at(slot->organiser);
    if (!organiser) return;
    // An organiser with reputation 5200 gets band 11, as 5200 / 500 is 10 in whole numbers.
    const int band = organiser->reputation / 500 + 1;
    int best = -1;
    std::int32_t choice = -1;
    // A random shift varies the choice between searches. A candidate is taken if its shifted score
    // is within the band and above the best value so far. The return value ends the search once
    // the best is close enough: with band 11, a value of 8 or more stops it, so candidates later
    // in the database may never be looked at.
    const auto consider = [&](std::int32_t club, int value) {
        const int score = random_number(5) + value - 2;
        if (score <= band && score > best) {
            choice = club;
            best = value;
        }
        return best > band - 4;
    };
    if (is_national_side(organiser->id)) {
        // A national side's replacement is sought among the senior sides of its continent, scored on their
        // nations' reputation on the club scale (reputation / 500 + 1), so that it compares with the band.
        const NATION* own = nation_at(organiser->nation);
        if (!own) return;
        const std::int32_t continent = own->continent;
        for (const NATION& nation : database_tables().nations.counted()) {
            const std::int32_t c = nation.continent;
            if (c != continent) continue;
            const std::int32_t side = national_side(nation.id);
            if (side < 0) continue;
            if (consider(side, nation.reputation / 500 + 1)) break;
        }
    } else {
        const std::int32_t nation = organiser->nation;
        for (const CLUB& club : database_tables().clubs.counted()) {
            const std::int32_t n = club.nation;
            // Replacements for a club come from its own nation, and national teams are left out.
            if (n != nation || is_national_team(&club)) continue;
            if (consider(club.id, club.reputation / 500)) break;
        }
    }
    if (choice >= 0) slot->teams[static_cast<std::size_t>(place)] = choice;
}

// Ends a tournament at any stage: informs the clubs, takes its fixtures out of the calendar or
// turns them into plain friendlies, and frees the slot for the next one.
void FRIENDLY::end_tournament(FRIENDLY_TOURNAMENT* slot, int organiser_cancelled)
{
    if (!slot) {
        REPORT_ERROR();
        return;
    }
    const DATE now = today();
    // News goes out only for a tournament that has not long begun. On the 20th, one that started
    // on the 14th still counts and one from the 13th does not.
    if (now.subtract_days(7) < slot->start) {
        for (int p = 0; p < 4; ++p) {
            const std::int32_t club = slot->teams[static_cast<std::size_t>(p)];
            if (club < 0) continue;
            const bool is_organiser = club == slot->organiser;
            // An organiser that cancelled the tournament itself needs no news. Invited clubs still
            // in the plain asked state were not sent an invitation by news and have not answered,
            // so they are passed over too.
            if (is_organiser && organiser_cancelled) continue;
            if (!is_organiser && slot->replies[static_cast<std::size_t>(p)] == friendly_asked) continue;
            send_club_news(tournament_news_ended, club, {{0, slot->organiser}, {1, slot->start.day}, {2, slot->start.year}});
        }
    }
    take_off_pending(slot);
    const std::int32_t comp_id = first_tournament_id + slot->slot_index;
    if (slot->competition && fixture_manager) {
        // The search is limited to this competition's number and reaches from a week before the
        // start to ten days after it.
        const DATE first = slot->start.subtract_days(7);
        const DATE last = slot->start.add_days(10);
        BLOB_LIST found;
        fixture_manager->get_fixtures(first.day, first.year, last.day, last.year, -1, &found, comp_id);
        for (BLOB_NODE* node = found.head; node; node = node->next) {
            const FIXTURE fixture = *static_cast<const FIXTURE*>(node->item());
            FIXTURE plain = fixture;
            plain.comp_id = friendly_record();
            plain.stage_index = -1;
            // A match dated today stays in the calendar and is changed in place into a plain
            // friendly, so that it no longer refers to a competition about to be destroyed.
            if (fixture_date(fixture) == now) {
                if (FIXTURE* stored = fixture_manager->find_fixture(&fixture)) {
                    stored->comp_id = plain.comp_id;
                    stored->stage_index = -1;
                }
                continue;
            }
            // The removal uses the fixture as it was stored, before its competition number
            // changes. A match already played then goes back in as a plain friendly, which keeps
            // it in the calendar.
            fixture_manager->remove_fixture(fixture);
            if (!is_unplayed(fixture)) fixture_manager->insert_fixture(plain);
        }
    }
    // Must come before the reset, or the registry would keep a pointer to a destroyed object. An
    // entry that belongs to some other object is left alone.
    if (get_comp_object(comp_id) == slot->competition.get() || !slot->competition) set_comp_object(comp_id, nullptr);
    slot->competition.reset();
    awaiting_object[slot->slot_index] = false;
    slot->clear();
}

// Returns 1 while an invitation can still be answered: the slot is in use, the start is at least
// two days away and the club is free for the whole tournament. Otherwise it returns 0 and, if a
// text buffer of at least 100 characters is given, writes the reason.
int FRIENDLY::check_tournament_still_valid(std::int32_t club, const FRIENDLY_TOURNAMENT* slot, char* text,
                                           int length) const
{
    if (text && length < 100) {
        REPORT_ERROR();
        return 1;
    }
    if (slot && slot->in_use() && !(slot->start < today().add_days(2))) {
        if (is_club_free(slot->start, club, slot->kind)) return 1;
        if (text) {
            const CLUB* record = club_at(club);
            const int grammar = record ? record->name_attribute : 0;
            format_message(text, static_cast<std::size_t>(length),
                           "{}<%s - Club Name(e.g. Falkirk)>{} are unavailable for this competition.", grammar,
                           grammar, record ? record->name : "");
        }
        return 0;
    }
    if (text) format_message(text, static_cast<std::size_t>(length), "This competition has been cancelled");
    return 0;
}

// Loads the competition of each slot marked as awaiting one. The mark is cleared before loading,
// so a second call does not load the same slot again.
void FRIENDLY::restore_slot_competitions()
{
    for (auto& slot : slots) {
        if (!awaiting_object[slot.slot_index]) continue;
        awaiting_object[slot.slot_index] = false;
        CLUB_COMP* comp = database_tables().comps.get(first_tournament_id + slot.slot_index);
        // A missing database record is handled like a failed load, so both end in the clean-up
        // below.
        slot.competition = !comp ? nullptr : slot.kind == 2 ? load_mini_league(comp) : load_mini_cup(comp);
        // A tournament whose own state cannot be read back is ended; the game goes on without it.
        if (!slot.competition) {
            REPORT_ERROR();
            take_off_pending(&slot);
            slot.clear();
        }
    }
}
