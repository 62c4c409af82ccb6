// Squad numbers: reading and storing a player's number, numbering one player, renumbering a club and every
// club of a competition, news 24 and squad_manager.dat.
#include "code/comp/manager_slot.h"
#include "code/comp/squad_manager.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "base/comp_text.h"
#include "base/report.h"
#include "base/zip_archive.h"
#include "base/zip_file.h"
#include "code/comp/comp.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_util.h"
#include "code/database/jobs.h"
#include "code/database/national_sides.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/people_records.h"
#include "code/match/team_picker.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/news/news_text.h"
#include "code/news/news_text_parts.h"
#include "code/services/managers.h"
#include "code/services/service_slot.h"
#include "code/services/squad_contracts.h"

// The one current instance, set by create_squad_manager and cleared by destroy_squad_manager. It
// can be null, so code that uses it outside those two must test it first.
SQUAD_MANAGER* squad_manager = nullptr;

namespace {

const char* const squad_manager_member_name = "squad_manager.dat";
// Players with these two statuses have no claim to a number; numbered_member turns them away.
constexpr int status_youngster = 6;
constexpr int status_not_needed = 7;

// The numbering team: the eleven by position, then nine substitutes.
constexpr std::uint16_t numbering_codes[20] = {1,    0x804, 0x84, 0x210, 0x204, 0x204, 0x810, 0x210, 0x240, 0x240,
                                               0x90, 0x10,  1,    4,     0x40,  0x40,  0x10,  4,     0x40,  4};

// People whose ids lie past the staff table. Their number is read from the player record instead
// of a contract, and the numbering below leaves them out.
bool is_generated(const STAFF* person) { return person->id >= database_tables().staff.count; }

bool is_human(const CLUB* club) { return club && service<MANAGER_SERVICES>().is_human_managed_club(*club, 0, 1, nullptr, 0); }

// The club itself or its B team / parent.
bool same_club(std::int32_t held, const CLUB* club)
{
    if (held < 0 || !club) return false;
    if (held == club->id) return true;
    int parent = 0;
    // The cast only satisfies the parameter type. `parent` is not read, since either direction of
    // the link counts as the same club.
    const CLUB* partner = get_affiliated_club(const_cast<CLUB*>(club), &parent, 0);
    return partner && partner->id == held;
}

std::vector<STAFF*> squad_of(CLUB* club)
{
    STAFF* list[100] = {};
    get_club_squad_list(club, list, 0);
    std::vector<STAFF*> out;
    // Null entries are skipped and do not end the list. At most squad_number_limit entries are
    // read, which bounds the size of the result.
    for (int i = 0; i < squad_number_limit; ++i)
        if (list[i]) out.push_back(list[i]);
    return out;
}

// Earlier birth sorts first: day 40 of 1975 comes before day 200 of 1975. The id settles equal
// dates, so the order does not depend on how the squad was listed.
bool older(const STAFF* a, const STAFF* b)
{
    const DATE x = static_cast<DATE>(a->date_of_birth), y = static_cast<DATE>(b->date_of_birth);
    if (x.year != y.year) return x.year < y.year;
    if (x.day != y.day) return x.day < y.day;
    return a->id < b->id;
}

// The squad status of the person's contract with the club (main or loan): -1 without one.
int status_with(const STAFF* person, const CLUB* club)
{
    const SQUAD_CONTRACT_CALLS& contracts = service<SQUAD_CONTRACT_CALLS>();
    SQUAD_CONTRACT_VIEW view;
    // A B team's players are the parent's squad too.
    if (contracts.view_contract(person->id, false, &view) && same_club(view.club, club)) return view.status;
    // Reached when the main contract is with another club, as for a player on loan here; the loan
    // contract's status then counts.
    if (contracts.view_contract(person->id, true, &view) && same_club(view.club, club)) return view.status;
    return -1;
}

bool numbered_member(const STAFF* person, const CLUB* club)
{
    const int status = status_with(person, club);
    return status >= 0 && status != status_youngster && status != status_not_needed;
}

}  // namespace

SQUAD_MANAGER::SQUAD_MANAGER(ZIP_ARCHIVE* archive)
{
    if (archive) load_from_disk(*archive);
}

std::vector<std::uint8_t> SQUAD_MANAGER::to_bytes() const
{
    std::vector<std::uint8_t> out(4);
    const std::int32_t y = registration_year;
    std::memcpy(out.data(), &y, 4);
    return out;
}

// The year is stored only after both checks pass, so rejected data leaves registration_year as it
// was. For example 2001 is taken, while 1800 or a block of five bytes is refused.
int SQUAD_MANAGER::from_bytes(std::span<const std::uint8_t> bytes)
{
    std::int32_t y = 0;
    if (bytes.size() != 4) {
        REPORT_ERROR();
        return 0;
    }
    std::memcpy(&y, bytes.data(), 4);
    // A year the game can hold, or 0 before the first registration.
    if (y != 0 && (y < 1900 || y > 9999)) {
        REPORT_ERROR();
        return 0;
    }
    registration_year = y;
    return 1;
}

int SQUAD_MANAGER::load_from_disk(ZIP_ARCHIVE& archive)
{
    std::vector<std::uint8_t> bytes;
    if (!read_saved_game_member(archive, squad_manager_member_name, 16, bytes, "SQUAD_MANAGER::load_from_disk")) return 0;
    return from_bytes(bytes);
}

int SQUAD_MANAGER::save_to_disk(ZIP_ARCHIVE& archive) const
{
    const std::vector<std::uint8_t> bytes = to_bytes();
    return write_saved_game_member(archive, squad_manager_member_name, bytes.data(), bytes.size(), "SQUAD_MANAGER::save_to_disk");
}

// Returns 0 for no number. A negative result is still a number in use: clubs without a human
// manager have theirs stored with a minus sign, so callers that compare numbers take the absolute
// value. The main contract counts only if the person's club job includes playing; the loan
// contract has no such condition.
std::int8_t SQUAD_MANAGER::get_squad_number(const STAFF* person, const CLUB* club)
{
    if (!person || !club) return 0;
    if (is_generated(person)) {
        const PLAYER* player = database_tables().players.get(person->player);
        return player ? player->squad_number : 0;
    }
    const SQUAD_CONTRACT_CALLS& contracts = service<SQUAD_CONTRACT_CALLS>();
    SQUAD_CONTRACT_VIEW view;
    if (job_includes_playing(person->club_job) && contracts.view_contract(person->id, false, &view) && same_club(view.club, club))
        return view.number;
    if (contracts.view_contract(person->id, true, &view) && same_club(view.club, club)) return view.number;
    return 0;
}

// Makes the same contract tests as get_squad_number, and so separates a player who has no number
// yet from someone who has no contract to store one in, both of which give 0 there.
bool SQUAD_MANAGER::can_hold_squad_number(const STAFF* person, const CLUB* club)
{
    if (!person || !club || is_generated(person)) return false;
    const SQUAD_CONTRACT_CALLS& contracts = service<SQUAD_CONTRACT_CALLS>();
    SQUAD_CONTRACT_VIEW view;
    if (job_includes_playing(person->club_job) && contracts.view_contract(person->id, false, &view) && same_club(view.club, club))
        return true;
    return contracts.view_contract(person->id, true, &view) && same_club(view.club, club);
}

// Writes to one contract only, the main one if it is with this club or its affiliate, otherwise
// the loan. A person with neither is passed over without a report. Both signs are accepted because
// the sign carries meaning.
void SQUAD_MANAGER::set_squad_number(const STAFF* person, const CLUB* club, std::int8_t number)
{
    if (number < -squad_number_limit || number > squad_number_limit) {
        REPORT_ERROR();
        return;
    }
    if (!person || !club) return;
    const SQUAD_CONTRACT_CALLS& contracts = service<SQUAD_CONTRACT_CALLS>();
    SQUAD_CONTRACT_VIEW view;
    if (contracts.view_contract(person->id, false, &view) && same_club(view.club, club))
        contracts.set_contract_number(person->id, false, number);
    else if (contracts.view_contract(person->id, true, &view) && same_club(view.club, club))
        contracts.set_contract_number(person->id, true, number);
}

// Gives one player a number without disturbing the others. It marks the numbers in use, returns
// any number he already holds, then tries those that suit his position, then 12 upwards, then 11
// downwards. The result is 0 when nothing is free.
std::int8_t SQUAD_MANAGER::assign_squad_number(CLUB* club, STAFF* person)
{
    if (!club || !person) return 0;
    DATABASE_TABLES& t = database_tables();
    bool taken[squad_number_limit + 1] = {};
    for (STAFF* member : squad_of(club)) {
        if (!t.players.get(member->player) || is_generated(member)) continue;
        // The sign is dropped so that a stored -7 blocks 7 just as 7 does.
        const int n = std::abs(get_squad_number(member, club));
        if (n >= 1 && n <= squad_number_limit) taken[n] = true;
    }
    if (is_generated(person)) return 0;
    const std::int8_t held = get_squad_number(person, club);
    if (held != 0) return held;
    const PLAYER* player = t.players.get(person->player);
    std::vector<int> candidates;
    if (player) {
        const int gk = player->goalkeeper_rating, sw = player->sweeper_rating, df = player->defender_rating;
        const int dm = player->defensive_midfielder_rating, mf = player->midfielder_rating;
        const int am = player->attacking_midfielder_rating, st = player->striker_rating;
        const int right = player->right_side_rating, left = player->left_side_rating;
        // The first matching rating decides, so a goalkeeping rating of 15 outranks the rest. A
        // defender rated 16 with 10 on both sides gets {4, 5, 6}; if 4 and 5 are taken he receives
        // 6, and if all three are taken the search moves on to 12.
        if (gk >= 15) candidates = {1};
        else if (df >= 15 || sw >= 15) candidates = right >= 15 ? std::vector<int>{2} : left >= 15 ? std::vector<int>{3} : std::vector<int>{4, 5, 6};
        else if (mf >= 15 || dm >= 15 || am >= 15) candidates = {6, 7, 8};
        else if (st >= 15) candidates = {8, 9, 10, 11};
    }
    int number = 0;
    for (int c : candidates)
        if (!number && !taken[c]) number = c;
    for (int c = 12; !number && c <= squad_number_limit; ++c)
        if (!taken[c]) number = c;
    // Low numbers outside his position are the last resort, tried from 11 down so that 1 goes
    // last.
    for (int c = 11; !number && c >= 1; --c)
        if (!taken[c]) number = c;
    if (!number) return 0;
    const auto value = static_cast<std::int8_t>(is_human(club) ? number : -number);
    set_squad_number(person, club, value);
    return value;
}

// Numbers the whole squad in one pass. Players are lined up in places, the picked team first, and
// each keeps his number if allowed or takes the number of his place. With `force` set any number
// not already claimed is kept; without it the first eleven places keep only 1-11 and the later
// places only 12 and up.
void SQUAD_MANAGER::assign_club_squad_numbers(CLUB* club, int force)
{
    if (!club) return;
    DATABASE_TABLES& t = database_tables();
    std::vector<STAFF*> pool;
    for (STAFF* p : squad_of(club))
        if (!is_generated(p)) pool.push_back(p);
    int parent = 0;
    // The affiliated club's players join the pool, since the two sides share one set of numbers.
    // The search prevents a player listed by both from being numbered twice.
    if (CLUB* partner = get_affiliated_club(club, &parent, 0))
        for (STAFF* p : squad_of(partner))
            if (!is_generated(p) && static_cast<int>(pool.size()) < squad_number_limit &&
                std::find(pool.begin(), pool.end(), p) == pool.end())
                pool.push_back(p);
    STAFF* chosen[20] = {};
    if (!pool.empty())
        pick_players_for_positions(pool.data(), static_cast<int>(pool.size()), numbering_codes, 11, 9, chosen, 0x5840, club,
                                   nullptr, nullptr, 0, nullptr, nullptr, 0, nullptr);
    // Places 1-20 the chosen in position order; the others fill the empty places from the front, and
    // places 21 on are oldest first; gaps close up.
    std::vector<STAFF*> places(chosen, chosen + 20);
    std::vector<STAFF*> rest;
    for (STAFF* p : pool)
        if (std::find(places.begin(), places.end(), p) == places.end()) rest.push_back(p);
    // With places 5 and 9 empty and A, B, C and D left over, A goes to 5 and B to 9, while C and D
    // follow at 21 and 22 by age. `next` marks where the unplaced remainder starts.
    std::size_t next = 0;
    for (STAFF*& slot : places)
        if (!slot && next < rest.size()) slot = rest[next++];
    std::vector<STAFF*> tail(rest.begin() + static_cast<std::ptrdiff_t>(next), rest.end());
    std::stable_sort(tail.begin(), tail.end(), older);
    places.insert(places.end(), tail.begin(), tail.end());
    places.erase(std::remove(places.begin(), places.end(), nullptr), places.end());
    if (places.size() > static_cast<std::size_t>(squad_number_limit)) places.resize(squad_number_limit);

    // owner[n] is the player who has claimed number n in this pass. Index 0 stays unused, because
    // 0 means no number.
    STAFF* owner[squad_number_limit + 1] = {};
    std::vector<int> numbers(places.size(), 0);
    for (std::size_t k = 0; k < places.size(); ++k) {
        STAFF* p = places[k];
        const int i = static_cast<int>(k) + 1;
        // From place 22 on, players outside the numbered squad lose their number. They still
        // occupy their place, so the players behind them do not move up.
        if (i >= 22 && !numbered_member(p, club)) {
            set_squad_number(p, club, 0);
            continue;
        }
        int e = std::abs(get_squad_number(p, club));
        if (e > squad_number_limit) e = 0;
        if (e != 0) {
            // Without `force`, a player at place 5 holding 14 gives it up and tries 5, while one
            // at place 15 holding 14 keeps it.
            const bool in_order = i <= 11 ? e <= 11 : e >= 12;
            // A number goes to the first player in place order who claims it; a later holder of
            // the same one starts again from 0.
            if (owner[e] || (!force && !in_order)) e = 0;
            else owner[e] = p;
        }
        // The place number may be gone already: if the player at place 3 kept 7, an unnumbered
        // player at place 7 stays at 0 for now. It also works the other way: an unnumbered player
        // at place 4 takes 4 even if someone at place 9 still holds it, and that one then loses
        // it.
        if (e == 0 && i <= squad_number_limit && !owner[i]) {
            e = i;
            owner[i] = p;
        }
        numbers[k] = e;
        // Stored at once, even when 0, because assign_squad_number below reads the stored numbers
        // to see what is taken and would return an old one unchanged.
        set_squad_number(p, club, static_cast<std::int8_t>(e));
    }
    // Fills the gaps left by clashes, for the first 40 places only. These players do not enter
    // `owner`, as assign_squad_number already stores the right sign.
    for (std::size_t k = 0; k < places.size() && k < 40; ++k)
        if (numbers[k] == 0 && numbered_member(places[k], club)) assign_squad_number(club, places[k]);
    const bool human = is_human(club);
    // The pass above stored plain positive numbers. The sign is set here: a 9 stays 9 for a human
    // manager's club and becomes -9 for the others.
    for (int n = 1; n <= squad_number_limit; ++n)
        if (owner[n]) set_squad_number(owner[n], club, static_cast<std::int8_t>(human ? n : -n));
    (void)t;
}

// With `all_clubs` 0, a human manager's club is not numbered here but gets a news item asking for
// its list; with 1 it is numbered like the rest. `force` only decides whether the numbers in the
// player records replace the stored ones first.
void SQUAD_MANAGER::assign_comp_squad_numbers(COMP& comp, int force, int all_clubs)
{
    DATABASE_TABLES& t = database_tables();
    std::vector<CLUB*> teams;
    comp.get_all_teams(teams, 0);
    for (CLUB* club : teams) {
        if (!club) continue;
        // The skipped players are not lost, as the run for the other club of the pair takes both
        // squads into its pool.
        int parent = 0;
        // A B team shares its parent's numbers.
        if (get_affiliated_club(club, &parent, 0) && !parent) continue;
        if (!all_clubs && NEWS::club_has_human_manager(club)) {
            for (STAFF* p : squad_of(club)) {
                const std::int8_t n = get_squad_number(p, club);
                // Makes the stored numbers positive, as for any human manager's club: -9 becomes
                // 9.
                if (n < 0) set_squad_number(p, club, static_cast<std::int8_t>(-n));
            }
            send_squad_numbers_news(club);
            continue;
        }
        if (force)
            for (STAFF* p : squad_of(club)) {
                const PLAYER* player = t.players.get(p->player);
                if (is_generated(p) || !player) continue;
                // Negative values from the record become 0, so the player is numbered afresh;
                // values over the limit are cut to it.
                const int n = std::clamp<int>(player->squad_number, 0, squad_number_limit);
                set_squad_number(p, club, static_cast<std::int8_t>(n));
            }
        // Passes 1 and not this method's own `force`, so the numbers held are kept wherever they
        // do not clash, even outside the place's range.
        assign_club_squad_numbers(club, 1);
    }
}

void SQUAD_MANAGER::assign_initial_squad_numbers()
{
    registration_year = 0;
    // Only club leagues with option bit 2 are numbered. Their human managers receive the request
    // instead, since `all_clubs` is 0.
    for (std::int32_t id = 0; id < comp_object_count(); ++id) {
        COMP* comp = get_comp_object(id);
        if (comp && is_club_league(id) && (comp->options & 2)) assign_comp_squad_numbers(*comp, 1, 0);
    }
}

int uses_squad_numbers(const CLUB* club, const CLUB_COMP* comp)
{
    if (!club) {
        REPORT_ERROR();
        return 0;
    }
    // The club's own division must use numbers even when `comp` is given, and then both must have
    // option bit 2. A null `comp` asks about the division alone.
    const COMP* division = get_comp_object(club->division);
    if (!division || !(division->options & 2)) return 0;
    if (comp) {
        const COMP* given = get_comp_object(comp->id);
        if (!given || !(given->options & 2)) return 0;
    }
    return 1;
}

void send_squad_numbers_news(const CLUB* club)
{
    NEWS* news = get_news();
    if (!club || !news) return;
    NEWS_ITEM item(24, 0);
    item.set_field(0, club->id);
    // Field 1 is the submitted flag: 0 here, set to 1 by run_squad_news_side_effect and read by
    // the news text.
    item.set_field(1, 0);
    news->send_to_club_manager(&item, club);
}

int write_squad_numbers_news_text(const NEWS_ITEM& item, int body, COMP_TEXT& text)
{
    using namespace news_text;
    const FIELDS f = fields_of(item);
    const NAME c = club_short(club(f[0]));
    if (!body) {
        set(text, "{}<%s - Club Name(e.g.Chelsea)>{} squad numbers to be decided", c.grammar, c.grammar, c.text);
    } else {
        set(text,
            "{}<%s - Club Name(e.g.Chelsea)>{} have been requested to submit their squad numbers list for the forthcoming season.",
            c.grammar, c.grammar, c.text);
        if (f[1] != 0) add(text, "\n\nThe list has been submitted.");
    }
    if (f[0] >= 0) text.add_hot_word(c.text, link_club, f[0]);
    return 1;
}

SQUAD_MANAGER* create_squad_manager(ZIP_ARCHIVE* archive) { return replace_manager(squad_manager, archive); }

void destroy_squad_manager() { clear_manager(squad_manager); }

void run_squad_news_side_effect(NEWS_ITEM& item)
{
    DATABASE_TABLES& t = database_tables();
    const std::int32_t type = item.type_id;
    if (type == 24) {
        CLUB* club = t.clubs.get(item.get_field(0));
        COMP* division = club ? get_comp_object(club->division) : nullptr;
        // Numbers every team of the division, the human manager's club included. As `all_clubs` is
        // 1, no new request is sent, so answering one item does not create another.
        if (division && squad_manager) squad_manager->assign_comp_squad_numbers(*division, 0, 1);
        item.set_field(1, 1);
    } else if (type == 25) {
        CLUB* club = t.clubs.get(item.get_field(0));
        register_european_squad(club, item.get_field(2), 0);
        item.set_field(3, 1);
        item.set_field(6, -1);
    }
}
