/*
 * Fills a side of eleven formation slots plus substitutes, then turns the finished side into
 * history, reputation, staff records and club news. Offered players go through add_player, which
 * matches position codes to slot masks and places them in the shared team_ record. The dates must
 * be set before finish, since the staff records and the news read their years from that record.
 * finish saves, rewards and announces the side, then empties the slots for the next one. A news
 * item carries numbers only, which get_team_award_news_text later turns into a sentence with
 * links.
 */
#include "code/award/team_award.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/comp_text.h"
#include "base/langlib.h"
#include "base/state_stream.h"
#include "base/utils.h"
#include "code/award/award_manager.h"
#include "code/award/award_news.h"
#include "code/award/records/staff_records.h"
#include "code/comp/squad_manager.h"
#include "code/database/names/person_names.h"
#include "code/database/records/database_tables.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/news/news_text.h"
#include "code/tactics/position_codes.h"

namespace {

// One row for each formation kind, one mask for each slot. A mask with two bits asks for both:
// 0x804 takes a player only when his code has 0x800 and 0x4.
constexpr std::uint16_t formation_masks[4][11] = {
    {0x1, 0x804, 0x84, 0x204, 0x204, 0x210, 0x810, 0x210, 0x240, 0x240, 0x90},
    {0x1, 0x804, 0x84, 0x204, 0x204, 0x90, 0x210, 0x810, 0xC0, 0x240, 0x840},
    {0x1, 0x808, 0x88, 0x204, 0x204, 0x2, 0x210, 0x210, 0x240, 0x240, 0x210},
    {0x1, 0x804, 0x84, 0x2, 0x204, 0x208, 0x90, 0x810, 0x220, 0x240, 0x840},
};
// Substitute slots ask for a single bit, so they are easier to fit than the formation slots. They
// are used in order: the default three are 0x1, 0x40 and 0x4.
constexpr std::uint16_t substitute_masks[9] = {0x1, 0x40, 0x4, 0x10, 0x40, 0x4, 0x10, 0x40, 0x4};

constexpr TEAM_AWARD_SLOT empty_slot{-1, -1, -1, -1, -1, 0, 0.0f};

// A zero mask would match everybody under the second test, so it is refused first.
bool fits(std::uint16_t code, std::uint16_t mask) { return mask != 0 && (code & mask) == mask; }

std::uint16_t natural_code(const STAFF& person)
{
    return widen_position_code(get_player_positions(database_tables().players.get(person.player)));
}

}  // namespace

std::uint16_t widen_position_code(std::uint16_t code)
{
    // Bits are only added, so a player keeps the slots he already fitted: 0x840 becomes 0xA40 and
    // fits both 0x840 and 0x240.
    if (code & 0x2) code |= 0x4;
    if (code & (0x8 | 0x20)) code |= 0x10;
    if ((code & 0x40) && (code & (0x80 | 0x800))) code |= 0x200;
    return code;
}

TEAM_AWARD::TEAM_AWARD(const AWARD_ARGS& args, int season_offset, int formation_kind)
    : AWARD(AWARD_KIND::team, args), season_offset_(static_cast<std::int8_t>(season_offset)), formation_kind_(static_cast<std::int8_t>(formation_kind))
{
    team_.first_match = team_.last_match = DATE();
    clear();
    set_formation();
}

void TEAM_AWARD::set_formation()
{
    // A kind outside 0 to 2 takes the last row, which keeps the table index in range.
    const int kind = formation_kind_ >= 0 && formation_kind_ <= 2 ? formation_kind_ : 3;
    for (int s = 0; s < 11; ++s) slot_masks_[static_cast<std::size_t>(s)] = formation_masks[kind][s];
    // All nine masks are written whatever substitutes_ holds, so that number can change without
    // rebuilding them.
    for (int s = 0; s < 9; ++s) slot_masks_[static_cast<std::size_t>(11 + s)] = substitute_masks[s];
}

// Empties all twenty slots, even those past the substitutes in use. The dates, the substitute
// count and the history offsets stay.
void TEAM_AWARD::clear()
{
    for (TEAM_AWARD_SLOT& slot : team_.slots) slot = empty_slot;
    team_.filled = 0;
}

// Belongs before the first add_player of a side: a full side is recognised by filled being equal
// to substitutes_ + 11, and a later cut could step past that number.
void TEAM_AWARD::set_substitutes(int substitutes)
{
    substitutes_ = static_cast<std::int8_t>(std::clamp(substitutes, 0, team_award_most_substitutes));
}

// Overwrites the slot without touching filled; the caller does the counting.
void TEAM_AWARD::place(int slot, const STAFF& person, const CLUB& club, float score)
{
    TEAM_AWARD_SLOT& s = team_.slots[slot];
    const int number = uses_squad_numbers(&club, nullptr) ? std::abs(SQUAD_MANAGER::get_squad_number(&person, &club)) : 0;
    s = {person.id, person.first_name, person.second_name, person.common_name, club.id, static_cast<std::int8_t>(number), score};
}

// Tries three things in turn: update a player already in the side, take the first empty slot he
// fits, or shift one placed player to make room. Nobody is dropped for a better score, which is
// why the best must come first. A player who fits nowhere is ignored.
bool TEAM_AWARD::add_player(const STAFF* person, const CLUB* club, float score, std::uint16_t code)
{
    const int n = substitutes_ + 11;
    DATABASE_TABLES& t = database_tables();
    if (!person || !club || !t.players.get(person->player)) return team_.filled == n;
    for (int s = 0; s < n; ++s)
        if (team_.slots[s].staff_id == person->id) {
            // A repeated offer neither moves the player nor takes a second slot; the higher score
            // stays, so 7.2 held and 6.8 offered leaves 7.2.
            const float held = team_.slots[s].score;
            team_.slots[s].score = std::max(held, score);
            return team_.filled == n;
        }
    const std::uint16_t mine = code ? widen_position_code(code) : natural_code(*person);
    // Slots are tried in index order, so the formation is preferred to the substitutes.
    for (int s = 0; s < n; ++s)
        if (team_.slots[s].staff_id == -1 && fits(mine, slot_masks_[static_cast<std::size_t>(s)])) {
            place(s, *person, *club, score);
            ++team_.filled;
            return team_.filled == n;
        }
    // Room is made by moving a placed player who fits the new one's slot to an empty slot he fits.
    for (int j = 0; j < n; ++j) {
        // With kind 0 and three substitutes, A (0xA04) holds slot 1 (0x804) and B (0x804) the 0x4
        // substitute slot. C (0x804) then fits no empty slot, but A also fits slot 3 (0x204), so A
        // moves there and C takes slot 1.
        if (team_.slots[j].staff_id == -1 || !fits(mine, slot_masks_[static_cast<std::size_t>(j)])) continue;
        const STAFF* placed = t.staff.get(team_.slots[j].staff_id);
        if (!placed) continue;
        // The slot does not keep the code its player was offered with, so the move goes by his
        // natural positions.
        const std::uint16_t theirs = natural_code(*placed);
        for (int k = 0; k < n; ++k)
            if (team_.slots[k].staff_id == -1 && fits(theirs, slot_masks_[static_cast<std::size_t>(k)])) {
                // The copy must come before place, which overwrites slot j. The move itself adds
                // nobody, so filled rises by one for the newcomer.
                team_.slots[k] = team_.slots[j];
                place(j, *person, *club, score);
                ++team_.filled;
                return team_.filled == n;
            }
    }
    return team_.filled == n;
}

void TEAM_AWARD::set_dates(const DATE& first, const DATE& last, const DATE& updated)
{
    team_.first_match = first;
    team_.last_match = last;
    updated_ = updated;
}

// Takes the season's last year: 2001 with an offset of 1 gives 2000 and 2001, with an offset of 0
// it gives 2001 twice.
void TEAM_AWARD::set_season(int year)
{
    team_.first_match = DATE::DATE_from_day_of_year(-1, static_cast<std::uint16_t>(year - season_offset_));
    team_.last_match = DATE::DATE_from_day_of_year(-1, static_cast<std::uint16_t>(year));
}

// History, rewards and news all read team_, so clear has to come last.
void TEAM_AWARD::finish()
{
    if (AWARD_MANAGER* manager = get_award_manager()) manager->add_team_history(team_, &history_first_, &history_last_);
    DATABASE_TABLES& t = database_tables();
    STAFF_RECORDS* records = get_staff_records();
    // Only the eleven formation slots earn reputation and a staff record; substitutes count for
    // the history and the news alone.
    for (int s = 0; s < 11; ++s) {
        const TEAM_AWARD_SLOT& slot = team_.slots[s];
        STAFF* person = t.staff.get(slot.staff_id);
        if (!person) continue;
        const CLUB* club = slot.club_id >= 0 ? t.clubs.get(slot.club_id) : nullptr;
        raise_award_reputation(person, club, prestige_home(), prestige_world(), for_players());
        if (records) records->add_team_award(person, club, definition(), team_.first_match.year, season_offset_);
    }
    send_news();
    clear();
}

void TEAM_AWARD::send_news()
{
    NEWS* news = get_news();
    if (!news) return;
    DATABASE_TABLES& t = database_tables();
    const int n = substitutes_ + 11;
    // A working copy of the club ids. An id is struck out once its player is counted, so a club
    // gets one item however many players it has, and team_ stays intact.
    std::array<std::int32_t, team_award_slots> clubs{};
    for (int s = 0; s < team_award_slots; ++s) clubs[static_cast<std::size_t>(s)] = team_.slots[s].club_id;
    for (int s = 0; s < n; ++s) {
        const CLUB* club = t.clubs.get(clubs[static_cast<std::size_t>(s)]);
        if (!club || !NEWS::club_has_human_manager(club)) continue;
        NEWS_ITEM item(award_news_type, 0);
        item.set_field(0, set_index());
        item.set_field(1, award_index());
        item.set_field(2, team_.first_match.year);
        item.set_field(3, team_.last_match.year);
        int count = 0;
        // A club in slots 1, 4, 9 and 12 gets its item at s = 1: the players of 1, 4 and 9 fill
        // fields 6 to 17, and the fourth only raises the count to 4.
        for (int r = s; r < n; ++r) {
            if (clubs[static_cast<std::size_t>(r)] != club->id) continue;
            if (count < 3) {
                const TEAM_AWARD_SLOT& slot = team_.slots[r];
                item.set_field(6 + 4 * count, slot.staff_id);
                item.set_field(7 + 4 * count, slot.first_name);
                item.set_field(8 + 4 * count, slot.second_name);
                item.set_field(9 + 4 * count, slot.common_name);
            }
            ++count;
            clubs[static_cast<std::size_t>(r)] = -1;
        }
        item.set_field(4, count);
        item.set_field(5, club->id);
        news->send_to_club_manager(&item, club);
    }
}

// Reading and writing share these calls, so their order is the stored layout.
void TEAM_AWARD::describe(STATE_STREAM& stream)
{
    stream.value(updated_);
    stream.value(team_);
    stream.ranged(substitutes_, std::int8_t{0}, static_cast<std::int8_t>(team_award_most_substitutes), "team award substitutes");
    stream.number(history_first_);
    stream.number(history_last_);
    // Loaded values only are checked here: -1 is a valid offset for an empty chain, and filled
    // must lie within 0 to 20.
    if (stream.reading() && stream.ok() && (history_first_ < -1 || history_last_ < -1 || team_.filled < 0 || team_.filled > team_award_slots))
        stream.fail("team award chain or count", history_first_);
}

// Mode 0 builds the headline, other modes the full sentence, from the fields send_news set.
// Returns 0 without a definition, else what set_text gave.
int get_team_award_news_text(const TEAM_AWARD& award, const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const STAFF_COMP* definition = award.definition();
    if (!definition) return 0;
    char buffer[2048] = {};
    const int g = definition->name_attribute;
    int result = 0;
    if (mode == 0) {
        // In these calls the arguments for the {} marks come first and those for the <%s> marks
        // follow, so a new mark needs its argument in the right group.
        format_message(buffer, sizeof buffer, "{}<%s - Award name(e.g.Scottish Player of Year)>{} decided", g, g, definition->name);
        result = text.set_text(buffer);
    } else {
        const int first = item.get_field(2);
        const int last = item.get_field(3);
        char season[16];
        // Equal years print once, as 1999; otherwise the second is cut to two digits, so 1999 and
        // 2000 print as 1999/00.
        if (first == last) std::snprintf(season, sizeof season, "%d", first);
        else std::snprintf(season, sizeof season, "%d/%02d", first, last % 100);
        const int count = item.get_field(4);
        const CLUB* club = database_tables().clubs.get(item.get_field(5));
        char names[3][105] = {};
        for (int i = 0; i < std::min(count, 3); ++i)
            format_name_from_indexes(item.get_field(7 + 4 * i), item.get_field(8 + 4 * i), item.get_field(9 + 4 * i), names[i], sizeof names[i], 1,
                                     item.get_field(6 + 4 * i));
        // The item names at most three players, so a larger group is given as a number and the
        // club's name.
        if (count > 3 && club) {
            char number[64] = {};
            number_to_words(static_cast<std::uint32_t>(count), number, sizeof number, 0);
            // The number opens the sentence, hence the capital. The cast matters because toupper
            // is undefined for negative char values.
            number[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(number[0])));
            format_message(buffer, sizeof buffer,
                           "<%s - Number(e.g.Four)> {}<%s - Club Name(e.g.Falkirk)>{} players have been chosen in the {}<%s - Award name(e.g.Scottish First Division Team of the Season)>{} for the <%s - Date range(e.g.1998/1999 or 1999)> season.",
                           club->short_name_attribute, club->short_name_attribute, g, g, number, club->short_name, definition->name, season);
        } else if (count == 3) {
            format_message(buffer, sizeof buffer,
                           "<%s - Player name (eg. Gary Mellis)>, <%s - Player name (eg. John Smith)> and <%s - Player name (eg. Paul Jones)> have been chosen in the {}<%s - Award name(e.g.Scottish First Division Team of the Season)>{} for the <%s - Date range(e.g.1998/1999 or 1999)> season.",
                           g, g, names[0], names[1], names[2], definition->name, season);
        } else if (count == 2) {
            format_message(buffer, sizeof buffer,
                           "<%s - Player name (eg. Gary Mellis)> and <%s - Player name (eg. John Smith)> have been chosen in the {}<%s - Award name(e.g.Scottish First Division Team of the Season)>{} for the <%s - Date range(e.g.1998/1999 or 1999)> season.",
                           g, g, names[0], names[1], definition->name, season);
        } else {
            format_message(buffer, sizeof buffer,
                           "<%s - Player name (eg. Gary Mellis)> has been chosen in the {}<%s - Award name(e.g.Scottish First Division Team of the Season)>{} for the <%s - Date range(e.g.1998/1999 or 1999)> season.",
                           g, g, names[0], definition->name, season);
        }
        result = text.set_text(buffer);
        if (count > 3 && club) text.add_hot_word(club->short_name, link_club, club->id);
        else
            for (int i = 0; i < std::min(count, 3); ++i) {
                const STAFF* person = database_tables().staff.get(item.get_field(6 + 4 * i));
                // The link is added only while the staff record still bears the name stored in the
                // item; otherwise the name stays plain text.
                if (person && staff_matches_name_indexes(person, item.get_field(7 + 4 * i), item.get_field(8 + 4 * i), item.get_field(9 + 4 * i), nullptr))
                    text.add_hot_word(names[i], link_person, person->id);
            }
    }
    text.add_hot_word(definition->name, 2004, definition->id);
    return result;
}
