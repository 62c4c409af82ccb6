/*
 * Supplies the helpers that the nations' rules and the base class share: nationality tests, squad
 * counts, cup ties, club counters and message texts. The squad counts rest on the nationality
 * tests, and the caps in the rules classes rest on those counts. Records are looked up in the
 * database tables by index, with contracts, competitions and statistics coming from services. A
 * missing record mostly yields a neutral result such as 0, -1 or an empty name instead of an
 * error.
 */
#include "code/transfer/rules/rules_support.h"

#include "base/comp_text.h"
#include "base/langlib.h"
#include "code/database/game_state.h"
#include "code/database/names/adjectives.h"
#include "code/database/names/index_global_names.h"
#include "code/database/names/nationality.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/services/calendar_calls.h"
#include "code/services/competitions.h"
#include "code/news/news_item.h"
#include "code/services/contracts.h"
#include "code/services/people.h"
#include "code/transfer/transfer_offer.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"
#include "code/transfer/rules/transfer_rules.h"
#include "code/transfer/transfer_manager.h"

bool is_foreign_at(const STAFF& person, const CLUB& club)
{
    return is_foreigner_for_nation(&person, database_tables().nations.get(club.nation), 1) != 0;
}

bool is_non_eu_at(const STAFF& person, const CLUB& club)
{
    // Being foreign is required as well, so a home player is not counted as non-EU whatever his EU
    // status.
    return is_foreign_at(person, club) && !has_eu_status_for_nation(&person, database_tables().nations.get(club.nation));
}

int count_squad(const CLUB& club, SQUAD_COUNT kind)
{
    const DATABASE_TABLES& t = database_tables();
    const CONTRACT_MANAGER_SERVICES& contracts = service<CONTRACT_MANAGER_SERVICES>();
    int count = 0;
    for (int i = 0; i < 50; ++i) {
        const std::int32_t id = club.squad[i];
        // Empty places hold a negative id; ids past the end of the staff table are skipped too, so
        // the lookup below stays in range.
        if (id < 0 || id >= t.staff.size()) continue;
        const STAFF& person = t.staff[id];
        switch (kind) {
        case squad_foreign: count += is_foreign_at(person, club) ? 1 : 0; break;
        case squad_non_eu: count += is_non_eu_at(person, club) ? 1 : 0; break;
        case squad_all: ++count; break;
        case squad_loaned_in: {
            // Counts a person only if he has a loan contract and his main contract belongs to
            // another club. Someone without a main contract is not counted.
            const STAFF_CONTRACT* main = contracts.get_contract(person);
            count += contracts.has_loan_contract(person) && main && main->club != club.id ? 1 : 0;
            break;
        }
        }
    }
    return count;
}

int spanish_non_eu_limit(const CLUB& club)
{
    if (club.division >= 0 && club.division == SPANISH_FIRST_DIVISION) return 4;
    if (club.division >= 0 && club.division == SPANISH_SECOND_DIVISION) return 3;
    // Equal to the number of squad places that count_squad scans, so only a squad filled entirely
    // with non-EU players reaches it.
    return 50;
}

int season_end_month(const CLUB& club)
{
    // Months count from 0, so this is 31 May. It stands when the league service leaves the date
    // alone, and ten days later is 10 June, which gives month 5.
    DATE end = DATE::DATE_from_dmy(31, 4, game_state().today.year);
    service<LEAGUE_SERVICES>().get_club_season_end(club, &end);
    return end.add_days(10).get_month();
}

bool is_national_side(const CLUB& club) { return is_national_team(&club) != 0; }

// The pointer leads straight into the manager's club records, so writing through it changes the
// stored counter. Callers must test for null, and the counter must be a valid index into
// rule_counters.
std::uint8_t* club_counter(const CLUB& club, int counter)
{
    TRANSFER_MANAGER* manager = get_transfer_manager();
    if (!manager || club.id < 0 || static_cast<std::size_t>(club.id) >= manager->club_info().size()) return nullptr;
    return &manager->club_info()[static_cast<std::size_t>(club.id)].rule_counters[counter];
}

void reset_club_counters(std::int32_t nation, int counter)
{
    TRANSFER_MANAGER* manager = get_transfer_manager();
    if (!manager) return;
    const DATABASE_TABLES& t = database_tables();
    // Clubs without an entry in the manager's records are passed over, by the same bounds test as
    // in club_counter.
    for (const CLUB& club : t.clubs.counted())
        if (club.nation == nation && club.id >= 0 && static_cast<std::size_t>(club.id) < manager->club_info().size())
            manager->club_info()[static_cast<std::size_t>(club.id)].rule_counters[counter] = 0;
}

int division_level(const CLUB& club)
{
    const CLUB_COMP* division = database_tables().comps.get(club.division);
    return division ? division->reputation : -1;
}

std::string nation_message(const char* format, std::int32_t nation, int form)
{
    // Zeroed first, so the message gets an empty word if no adjective is written.
    char adjective[100] = {};
    get_nationality_adjective(database_tables().nations.get(nation), adjective, sizeof adjective, static_cast<std::int8_t>(form));
    char text[400];
    format_message(text, format, 100, 100, adjective);
    return text;
}

std::string club_message(const char* format, const CLUB& club)
{
    char text[400];
    // The attribute is passed twice because the formats have a {} on each side of the name.
    format_message(text, format, static_cast<int>(club.name_attribute), static_cast<int>(club.name_attribute), club.name);
    return text;
}

namespace {

// A text with a record's name and its grammar byte (100 when there is no record).
std::string name_message(const char* format, const char* name, int attribute)
{
    char text[400];
    format_message(text, format, attribute, attribute, name);
    return text;
}

}  // namespace

std::string comp_message(const char* format, std::int32_t comp)
{
    const CLUB_COMP* record = database_tables().comps.get(comp);
    return record ? name_message(format, record->name, record->name_attribute) : name_message(format, "", 100);
}

std::string nation_name_message(const char* format, std::int32_t nation)
{
    const NATION* record = database_tables().nations.get(nation);
    return record ? name_message(format, record->name, record->name_attribute) : name_message(format, "", 100);
}

bool is_friendly_or_reserve(std::int32_t comp)
{
    return service<FRIENDLY_CALLS>().is_friendly(comp) || service<COMP_KIND_CALLS>().is_reserve_comp(comp);
}

bool is_cup_tied(const STAFF& person, const RULES_MATCH& match, std::initializer_list<std::int32_t> cups, int round_gap)
{
    bool listed = false;
    // Cups missing from the database have negative indices and must not match a match without a
    // competition.
    for (const std::int32_t cup : cups) listed = listed || (cup >= 0 && cup == match.comp_id);
    if (!listed) return false;
    std::int16_t round = 0;
    if (!service<CUP_TIE_CALLS>().played_for_other_club(person, match.comp_id, &round)) return false;
    // With a gap of 2 and an appearance in round 3, the player is tied in rounds up to 4 and free
    // from round 5. A gap of 0 ties him whatever the round.
    return round_gap <= 0 || match.round < round + round_gap;
}

bool is_reserve_comp(std::int32_t comp) { return service<COMP_KIND_CALLS>().is_reserve_comp(comp); }

int non_eu_arrivals(const TRANSFER_OFFER& offer, const CLUB& club)
{
    const DATABASE_TABLES& t = database_tables();
    const STAFF* player = t.staff.get(offer.player);
    const int player_non_eu = player && is_non_eu_at(*player, club) ? 1 : 0;
    // On the buying side only the player himself counts, so the result is 0 or 1; persons given in
    // exchange are not deducted.
    if (offer.buying_club == club.id) return player_non_eu;
    if (!offer.part_exchange) return 0;
    int arriving = 0;
    for (const PART_EXCHANGE_ENTRY& entry : *offer.part_exchange) {
        const STAFF* person = t.staff.get(entry.person);
        if (person && is_non_eu_at(*person, club)) ++arriving;
    }
    // On the selling side, two non-EU arrivals for a non-EU player make 1, and one for one makes
    // 0. Without such arrivals the result is 0, not -1.
    return arriving > 0 ? arriving - player_non_eu : 0;
}

int league_games_this_season(const STAFF& person, std::int32_t)
{
    const PLAYER* player = database_tables().players.get(person.player);
    // A person without a player record counts as having played no games.
    return player ? static_cast<int>(service<PLAYER_STATS_SERVICES>().get_stat(*player, 2, 1, 0.0)) : 0;
}

bool is_on_loan_from(const STAFF& person, const CLUB& club)
{
    const CONTRACT_MANAGER_SERVICES& contracts = service<CONTRACT_MANAGER_SERVICES>();
    if (!contracts.has_loan_contract(person)) return false;
    const STAFF_CONTRACT* main = contracts.get_contract(person);
    // A loan leaves the main contract with the lending club, which is why that contract is
    // compared and not the person's current club.
    return main && main->club == club.id;
}

int add_nation_link(const NEWS_ITEM& item, COMP_TEXT& text)
{
    const NATION* nation = database_tables().nations.get(item.get_field(5));
    if (nation) text.add_hot_word(nation->name, 2005, nation->id);
    // Returns 1 even without a nation, so a caller can chain it after a written body without
    // losing the success result.
    return 1;
}
