// What the nations' rules share: reason codes, squad counts, the clubs' rule counters and the texts of the
// refusals that name a club or a nation.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "code/database/records/records.h"

struct DATE;

inline constexpr std::int32_t transfer_deadline_news = 4018;

inline void set_code(std::int16_t* code, int value)
{
    if (code) *code = static_cast<std::int16_t>(value);
}
// A refusal: the code written, 0.
inline int refuse(std::int16_t* code, int value)
{
    set_code(code, value);
    return 0;
}

// Which squad members a count takes.
enum SQUAD_COUNT { squad_foreign, squad_non_eu, squad_all, squad_loaned_in };
// Real persons among the club's 50 squad places of the kind (foreign or non-EU for the club's nation).
int count_squad(const CLUB& club, SQUAD_COUNT kind);
// Whether the person is foreign to the club's nation, and without EU status for it.
bool is_foreign_at(const STAFF& person, const CLUB& club);
bool is_non_eu_at(const STAFF& person, const CLUB& club);
// The most non-EU players a Spanish club may hold: 4 in the top division, 3 in the second, 50 elsewhere.
int spanish_non_eu_limit(const CLUB& club);
// The month ten days after the end of the club's season (June when its league gives none).
int season_end_month(const CLUB& club);
bool is_national_side(const CLUB& club);
// A club's rule counter (0 or 1) in the transfer manager's club records; null without a manager.
std::uint8_t* club_counter(const CLUB& club, int counter);
// Every club of the nation gets the counter set to 0.
void reset_club_counters(std::int32_t nation, int counter);
// The club's division reputation level, -1 without a division.
int division_level(const CLUB& club);

// Refusal texts: a formatted message with a nation's adjective (form, both grammar attributes 100), a club's
// name, a competition's name, a nation's name.
std::string nation_message(const char* format, std::int32_t nation, int form);
std::string club_message(const char* format, const CLUB& club);
std::string comp_message(const char* format, std::int32_t comp);
std::string nation_name_message(const char* format, std::int32_t nation);
inline void write_message(std::string* out, const std::string& text)
{
    if (out) *out = text;
}

class TRANSFER_RULES;
struct RULES_MATCH;

inline constexpr const char* loan_deadline_text = "The deadline for loans to {}<%s - Nationality(e.g.Italian)>{} clubs has passed.";
inline constexpr const char* dutch_loan_deadline_text = "The deadline for loans to {}<%s - Nationality(e.g.Dutch)>{} clubs has passed.";
// Cup-tied: the match is in one of the cups and the person played in it this season for another club
// (`round_gap` > 0: only while the match's round is earlier than that appearance's round plus the gap).
bool is_cup_tied(const STAFF& person, const RULES_MATCH& match, std::initializer_list<std::int32_t> cups, int round_gap = 0);
bool is_friendly_or_reserve(std::int32_t comp);
bool is_reserve_comp(std::int32_t comp);

class COMP_TEXT;
class TRANSFER_OFFER;
struct NEWS_ITEM;
// The non-EU players the deal brings to the club, less a non-EU player it loses in it.
int non_eu_arrivals(const TRANSFER_OFFER& offer, const CLUB& club);
// His league appearances this season.
int league_games_this_season(const STAFF& person, std::int32_t division);
// Whether his main contract is with the club while he is on loan.
bool is_on_loan_from(const STAFF& person, const CLUB& club);
// The name of the nation of news field 5 as a clickable word; 1.
int add_nation_link(const NEWS_ITEM& item, COMP_TEXT& text);
