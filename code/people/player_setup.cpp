/*
 * Turns the lines of a quoted-token text file into changes of the running game. A reader loop
 * hands one line at a time to a line handler, which splits off five tokens, maps the first to a
 * kind bit, drops kinds outside the caller's mask, looks up the person and then runs that kind's
 * own case. The cases parse their parameters, check them and pass the result to the injury,
 * discipline, retirement or transfer code. The staff, club and nation tables and today's date must
 * therefore be in place before a read. In verify mode the same checks end in message boxes. The
 * three switches outlive a read.
 */
#include "code/people/player_setup.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "base/os.h"
#include "base/random.h"
#include "base/report.h"
#include "code/database/game_state.h"
#include "code/database/national_sides.h"
#include "code/database/preferences.h"
#include "code/database/records/database_tables.h"
#include "code/people/injury.h"
#include "code/people/player_regen.h"
#include "code/services/discipline.h"
#include "code/services/discipline_calls.h"
#include "code/services/regen_world.h"
#include "code/services/service_slot.h"

// Reading the file only ever sets these to 1, so a second read without reset_player_setup_flags
// keeps what the first one switched on.
std::uint8_t setup_flag_german = 0;
std::uint8_t setup_flag_colourblind = 0;
std::uint8_t setup_flag_preset_tactics = 0;

namespace {

// Both file readers give read_text_line a buffer of this size. format adds 400 to it, so a message
// that quotes a whole line still has room for its own words.
constexpr std::size_t line_length = 1000;
// Room for 99 characters and the terminator; read_quoted_token cuts longer tokens to fit.
constexpr std::size_t token_length = 100;

struct SECTION {
    const char* word;
    int kind;
};
// Each kind is a single bit, so a caller can ask for several in one mask. NANDROLONE and DRUGS
// give the same bit and are handled alike from here on.
const SECTION sections[] = {
    {"INJURY", setup_injury},          {"MANAGER_CONF", setup_manager_conf},
    {"INT_RETIREMENT", setup_int_retirement}, {"FUTURE_TRANSFER", setup_future_transfer},
    {"LOAN", setup_loan},              {"ARSE", setup_arse},
    {"AWOL", setup_awol},              {"GERMAN", setup_german},
    {"NANDROLONE", setup_drugs},       {"DRUGS", setup_drugs},
    {"RETIREMENT", setup_retirement},  {"COLOURBLIND", setup_colourblind},
    {"FALSE_PASSPORT", setup_false_passport}, {"MISCONDUCT", setup_misconduct},
    {"PRESET_TACTICS", setup_preset_tactics},
};

// `compared` is the number of leading characters that are enough for a match in the second, looser
// pass of get_setup_injury_type.
struct INJURY_NAME {
    const char* name;
    int type;
    int compared;
};
// The order matters to the prefix pass, where the first row that fits wins: DAMAGED_KNEE_CAP and
// DAMAGED_KNEE_CART share their first 10 characters, so a misspelt DAMAGED_KNEE_X gives 24. The
// type is the stored number and not the row's position; CHEMOTHERAPY, 80, stands between 12 and
// 13.
const INJURY_NAME injury_names[] = {
    {"COLD", 0, 4}, {"FLU", 1, 3}, {"VIRUS", 2, 5}, {"FOOD_POISONING", 3, 10}, {"SERIOUS_VIRAL_INFECTION", 4, 10},
    {"TWISTED_ANKLE", 5, 10}, {"SPRAINED_ANKLE", 6, 10}, {"DAMAGED_FOOT", 7, 10}, {"STUBBED_TOE", 8, 10},
    {"DAMAGED_HEEL", 9, 10}, {"BROKEN_TOE", 10, 10}, {"STRAINED_ANKLE_LIG", 11, 15}, {"DAMAGED_ACHILLES_TEN", 12, 15},
    {"CHEMOTHERAPY", 80, 10}, {"TORN_ANKLE_LIG", 13, 10}, {"BROKEN_ANKLE", 14, 10}, {"BROKEN_FOOT", 15, 10},
    {"BRUISED_SHIN", 16, 10}, {"CALF_STRAIN", 17, 10}, {"TORN_CALF_MUSCLE", 18, 10}, {"GASHED_LEG_1", 19, 10},
    {"SHIN_SPLINTS", 20, 10}, {"BROKEN_LEG_1", 21, 10}, {"TWISTED_KNEE", 22, 10}, {"STRAINED_KNEE_LIG", 23, 10},
    {"DAMAGED_KNEE_CAP", 24, 10}, {"DAMAGED_KNEE_CART", 25, 10}, {"TORN_KNEE_LIG", 26, 10},
    {"DAMAGED_CRUCIATE_LIG", 27, 10}, {"PULLED_HAMSTRING", 28, 10}, {"BRUISED_THIGH", 29, 10}, {"THIGH_STRAIN", 30, 10},
    {"TORN_HAMSTRING", 31, 10}, {"DEAD_LEG", 32, 10}, {"GASHED_LEG_2", 33, 10}, {"BROKEN_LEG_2", 34, 10},
    {"GROIN_STRAIN", 35, 10}, {"TORN_GROIN_MUSCLE", 36, 10}, {"HIP_INJURY", 37, 5}, {"BROKEN_PELVIS", 38, 10},
    {"BRUISED_RIB", 39, 10}, {"CHEST_INJURY", 40, 10}, {"BACK_STRAIN", 41, 10}, {"FRACTURED_RIBS", 42, 14},
    {"BROKEN_RIBS", 43, 10}, {"SLIPPED_DISC", 44, 10}, {"DAMAGED_SPINE", 45, 10}, {"STUBBED_FINGER", 46, 10},
    {"CUT_HAND", 47, 5}, {"BROKEN_FINGER", 48, 10}, {"BROKEN_HAND", 49, 10}, {"SPRAINED_WRIST", 50, 10},
    {"DAMAGED_ELBOW", 52, 10}, {"FRACTURED_WRIST", 53, 15}, {"GASHED_ARM", 54, 5}, {"FRACTURED_ARM", 55, 13},
    {"BROKEN_WRIST", 56, 10}, {"BROKEN_ARM", 57, 10}, {"DAMAGED_SHOULDER", 58, 10}, {"DISLOCATED_SHOULDER", 59, 10},
    {"BROKEN_SHOULDER", 60, 10}, {"STRAINED_NECK", 61, 10}, {"DAMAGED_NECK", 62, 10}, {"BROKEN_COLLARBONE", 63, 10},
    {"BRUISED_HEAD", 64, 10}, {"FACIAL_INJURY", 65, 10}, {"GASHED_HEAD", 66, 5}, {"BRUISED_JAW", 67, 10},
    {"CONCUSSION", 68, 5}, {"BROKEN_NOSE", 69, 5}, {"FRACTURED_JAW", 70, 13}, {"DISLOCATED_JAW", 71, 10},
    {"FRACTURED_CHEEKBONE", 72, 19}, {"BROKEN_CHEEKBONE", 73, 10}, {"BROKEN_JAW", 74, 10}, {"ARTHRITIS", 76, 8},
};
// The answer for a name that neither pass finds; no row of the table uses 75.
constexpr int unknown_injury = 75;

DATABASE_TABLES& db() { return database_tables(); }

// A name of a person: the text of his name record, or null when he has none of that kind.
const char* name_text(const RECORD_TABLE<PERSON_NAME>& table, RECORD_LINK link)
{
    const PERSON_NAME* name = table.get(link);
    return name ? name->text : nullptr;
}

// A non-empty token must equal the name in its first 26 characters; a missing name matches when allowed.
bool name_matches(const char* token, const char* name, bool missing_matches)
{
    // The wildcard is tested before the missing name, so "" also passes for a person who has no
    // such name, whatever `missing_matches` says.
    if (!token[0]) return true;
    if (!name) return missing_matches;
    // The compare is case sensitive and includes the terminator, so a shorter token is no prefix
    // match: ABC does not fit ABCD.
    return std::strncmp(token, name, 26) == 0;
}

// All three names must fit. Three empty tokens fit everybody, so a line that gives only a club
// picks the first squad member found there.
bool person_matches(const STAFF& s, const char* first, const char* common, const char* second, bool missing_matches)
{
    return name_matches(first, name_text(db().first_names, s.first_name), missing_matches) &&
           name_matches(common, name_text(db().common_names, s.common_name), missing_matches) &&
           name_matches(second, name_text(db().second_names, s.second_name), missing_matches);
}

// The first club in table order whose name agrees in 51 characters. An empty name gives null and
// not the first club, so callers that need a club get none from "".
CLUB* find_club(const char* name)
{
    if (!name[0]) return nullptr;
    for (CLUB& club : db().clubs.counted())
        if (std::strncmp(club.name, name, 51) == 0) return &club;
    return nullptr;
}

// Reads up to `wanted` whole numbers from the text; how many were read.
int read_numbers(const char* text, int* out, int wanted)
{
    int n = 0;
    // A null text gives 0, the same answer as a text without numbers.
    while (text && n < wanted) {
        while (*text == ' ' || *text == '\t') ++text;
        if (!*text) break;
        char* end = nullptr;
        const long v = std::strtol(text, &end, 10);
        // strtol leaves `end` where it started when no number follows. The numbers read so far
        // stay: "12 3 x" with three wanted gives 2, and callers compare that count with what they
        // need.
        if (end == text) break;
        out[n++] = static_cast<int>(v);
        text = end;
    }
    return n;
}

bool leap_year(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// A day of a month as the calendar has it (month 1..12).
bool calendar_date(int day, int month, int year)
{
    // February gets its extra day from leap_year: 29 2 2004 passes as 28 + 1, 29 2 2003 fails. The
    // year itself is not limited here; each caller has its own range.
    static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be checked before it is used as an index into `lengths`.
    if (month < 1 || month > 12 || day < 1) return false;
    return day <= lengths[month - 1] + (month == 2 && leap_year(year) ? 1 : 0);
}

// The file counts months from 1 and DATE from 0, so 15 6 2003 is passed on with month 5. The casts
// narrow without a check, so calendar_date has to accept the numbers first.
DATE date_of(int day, int month, int year)
{
    return DATE::DATE_from_dmy(static_cast<std::int16_t>(day), static_cast<std::int8_t>(month - 1),
                               static_cast<std::uint16_t>(year));
}

// Silent outside verify mode, so the section cases can call it without testing the mode
// themselves.
void report(int verify, const std::string& text)
{
    if (verify) show_message_box("Error", text.c_str());
}

// Patterns may hold at most four %s; arguments a pattern does not use are ignored. Text beyond the
// buffer is cut.
std::string format(const char* pattern, const char* a = "", const char* b = "", const char* c = "", const char* d = "")
{
    char text[line_length + 400];
    std::snprintf(text, sizeof text, pattern, a, b, c, d);
    return text;
}

// The section's name in the reports.
const char* report_tag(int kind)
{
    // The switch sections fall to the empty tag. They look up no person, so they never reach
    // report_not_found, the one user of these tags.
    switch (kind) {
    case setup_injury:
    case setup_awol:
    case setup_drugs: return "CFG_INJURY";
    case setup_misconduct: return "CFG_MISCONDUCT";
    case setup_false_passport: return "CFG_FALSE_PASSPORT";
    case setup_manager_conf: return "CFG_MANAGER_CONF";
    case setup_retirement: return "CFG_RETIREMENT";
    case setup_int_retirement: return "CFG_INT_RETIREMENT";
    case setup_future_transfer: return "CFG_FUTURE_TRANSFER";
    case setup_loan: return "CFG_LOAN";
    default: return "";
    }
}

// The %s takes the whole line as read. Kinds without a case of their own share the default
// wording.
const char* invalid_parameters(int kind)
{
    switch (kind) {
    case setup_drugs: return "Player config (CFG_BAN) - invalid parameters\n%s";
    case setup_misconduct: return "Player config (CFG_MISCONDUCT) - invalid parameters\n%s";
    case setup_false_passport: return "Player config (CFG_FALSE_PASSPORT) - invalid parameters\n%s";
    case setup_manager_conf: return "Player config (CFG_MANAGER_CONF) - invalid parameter\n%s";
    case setup_retirement: return "Player config (CFG_RETIREMENT) - invalid parameters\n%s";
    case setup_loan: return "Player config (CFG_LOAN) - invalid parameters\n%s";
    default: return "Player config (CFG_FUTURE_TRANSFER) - invalid parameters\n%s";
    }
}

// The verify-mode report of a person not found at the line's club: found elsewhere, or not at all.
void report_not_found(int kind, const char* first, const char* common, const char* second, const char* club)
{
    const std::string tag = report_tag(kind);
    // The empty club name makes this a search of the whole staff table. It also accepts a person
    // who lacks one of the given names, so it is looser than the club search that has just failed.
    if (STAFF* elsewhere = find_setup_person(first, common, second, "", 1)) {
        const CLUB* at = db().clubs.get(elsewhere->club);
        const std::string pattern = "Player config (" + tag + ") - '%s' '%s' '%s' found at club '%s'";
        // The names are printed as first, second, common, which is not the order of the tokens in
        // the file.
        report(1, format(pattern.c_str(), first, second, common, at ? at->name : "None"));
        return;
    }
    const std::string pattern = kind == setup_loan ? "Player config (CFG_LOAN) '%s' '%s' '%s' '%s' not found"
                                                   : "Player config (" + tag + ") - '%s' '%s' '%s' '%s' not found";
    report(1, format(pattern.c_str(), first, second, common, club));
}

// Enters a ban that runs by days from today's game date. The caller has already made sure that
// `until` lies after today, so the day count is positive.
void add_setup_ban(const STAFF& person, int kind, DATE until)
{
    const DATE today = game_state().today;
    BODY_BAN_RECORD ban{};
    ban.matches = 255;
    ban.served = 0;
    ban.days = static_cast<std::int16_t>(until.days_since(today));
    ban.start.day = today.day;
    ban.start.year = today.year;
    ban.start.leap = today.leap;
    ban.bodies[0] = ban.bodies[1] = ban.bodies[2] = 255;
    ban.bodies[3] = 0;
    // Only three kinds get here, so the last value, 6, belongs to the false passport.
    ban.reason = static_cast<std::uint8_t>(kind == setup_drugs ? 5 : kind == setup_misconduct ? 3 : 6);
    ban.card_count = 0;
    ban.flags = 0x02 | 0x04;
    service<DISCIPLINE_CALLS>().add_ban(person.id, ban);
}

}  // namespace

void reset_player_setup_flags()
{
    setup_flag_german = 0;
    setup_flag_colourblind = 0;
    setup_flag_preset_tactics = 0;
}

// 3 becomes 2003, 98 becomes 1998 and a four-digit year stays as it is. Nothing is refused here:
// 45 becomes 1945 and it is the callers' range checks that turn it away.
int setup_year(int year)
{
    if (year >= 0 && year < 10) return year + 2000;
    if (year >= 10 && year <= 99) return year + 1900;
    return year;
}

// The whole word must agree, case included. 0 means unknown, which works because no kind has the
// value 0.
int get_player_setup_kind(const char* word)
{
    for (const SECTION& s : sections)
        if (std::strncmp(word, s.word, token_length) == 0) return s.kind;
    return 0;
}

int get_setup_injury_type(const char* name)
{
    // Exact names go first, over the whole table. With prefixes alone BROKEN_LEG_2 would stop at
    // BROKEN_LEG_1, which shares its first 10 characters, and give 21 in place of 34.
    for (const INJURY_NAME& n : injury_names)
        if (std::strcmp(name, n.name) == 0) return n.type;
    // The looser pass catches other endings: GASHED_HAND fits no full name but agrees with
    // GASHED_ARM in 5 characters and gives 54. Where `compared` exceeds the name's length, as with
    // DEAD_LEG, the terminator is compared too and the match is exact again.
    for (const INJURY_NAME& n : injury_names)
        if (std::strncmp(name, n.name, static_cast<std::size_t>(n.compared)) == 0) return n.type;
    return unknown_injury;
}

const char* read_quoted_token(const char* text, char* token, std::size_t size)
{
    if (size == 0) return nullptr;
    // Cleared before anything can fail, so the caller holds an empty string after a null return
    // and can still print it or look it up.
    token[0] = 0;
    // Accepting null lets calls be chained: once one token fails, all later ones fail too, and the
    // caller needs to test only the last result. A text that starts with a space fails as well, so
    // tokens must be exactly one character apart.
    if (!text || *text != '"') return nullptr;
    const char* close = std::strchr(text + 1, '"');
    if (!close) return nullptr;
    // Only the copy is cut to the buffer. The returned position is taken from the closing quote,
    // so an overlong token does not disturb the next one.
    const std::size_t length = std::min<std::size_t>(static_cast<std::size_t>(close - text - 1), size - 1);
    std::memcpy(token, text + 1, length);
    token[length] = 0;
    // The next token starts two characters after the closing quote (one separator), never past the end.
    return close[1] ? close + 2 : close + 1;
}

STAFF* find_setup_person(const char* first, const char* common, const char* second, const char* club_name, int squad_flag)
{
    if (club_name[0]) {
        CLUB* club = find_club(club_name);
        // An unknown club finds nobody; the search does not widen to the whole table.
        if (!club) return nullptr;
        // The squad is searched before the manager. With `squad_flag` 0 only the manager can be
        // found.
        if (squad_flag)
            for (std::size_t at = 0; at < sizeof(club->squad) / sizeof(club->squad[0]); ++at) {
                const RECORD_LINK id = club->squad[at];
                // The link must also lie below the table's count, so records stored beyond the
                // counted staff are not picked. Here a missing name does not match a given token.
                if (STAFF* s = db().staff.get(id); s && id < db().staff.count && person_matches(*s, first, common, second, false))
                    return s;
            }
        STAFF* manager = db().staff.get(club->manager);
        return manager && person_matches(*manager, first, common, second, false) ? manager : nullptr;
    }
    // Without a club the first fit in table order wins, and a person who lacks a name that the
    // line gives still counts as a fit.
    for (STAFF& s : db().staff.counted())
        if (person_matches(s, first, common, second, true)) return &s;
    return nullptr;
}

int apply_player_setup_line(std::FILE* file, char* line, std::size_t line_size, int kind_mask, int verify)
{
    if (!read_text_line(file, line, line_size)) {
        // A line too long for the buffer comes back empty before the end: it is skipped, the file goes on.
        return std::feof(file) || std::ferror(file) ? 0 : 1;
    }
    char word[token_length], first[token_length], common[token_length], second[token_length], club_name[token_length];
    const char* at = read_quoted_token(line, word, sizeof word);
    const int kind = at ? get_player_setup_kind(word) : 0;
    // Sections outside the mask are skipped without a word; an unknown word is reported in verify mode.
    if (kind != 0 && !(kind & kind_mask)) return 1;
    // Outside verify mode nothing more can come of an unknown word. In verify mode the tokens are
    // still read, so that a malformed line and an unknown type get different reports.
    if (kind == 0 && !verify) return 1;
    at = read_quoted_token(at, first, sizeof first);
    at = read_quoted_token(at, common, sizeof common);
    at = read_quoted_token(at, second, sizeof second);
    at = read_quoted_token(at, club_name, sizeof club_name);
    // One test covers all five tokens, because a failure is carried along the chain. A line that
    // does not begin with a quoted token also ends here in verify mode.
    if (!at) {
        if (verify) report(1, format(invalid_parameters(kind), line));
        return 1;
    }
    if (kind == 0) {
        report(verify, "Player config - unknown type");
        return 1;
    }
    // These sections concern no single person, so the lookup is left out, but their lines still
    // need all five tokens.
    const bool switch_section = kind == setup_arse || kind == setup_german || kind == setup_colourblind || kind == setup_preset_tactics;
    STAFF* person = switch_section ? nullptr : find_setup_person(first, common, second, club_name, kind != setup_manager_conf);
    // The manager section is let through without a person, because its case reports a bad number
    // or an unknown club before a person not found.
    if (!switch_section && !person && kind != setup_manager_conf) {
        if (verify) report_not_found(kind, first, common, second, club_name);
        return 1;
    }
    const DATE today = game_state().today;
    // Zeroed because setup_year(n[2]) is worked out even when fewer numbers were read.
    int n[6] = {0, 0, 0, 0, 0, 0};
    switch (kind) {
    case setup_injury: {
        char name[token_length];
        const char* rest = read_quoted_token(at, name, sizeof name);
        if (verify || !rest || person->player < 0) break;
        int recurrence = 0;
        // The number after the name is part of the permanent form and becomes the recurrence;
        // without it the injury is entered as an ordinary one.
        const bool permanent = std::strstr(name, "PERMANENT_") != nullptr && read_numbers(rest, &recurrence, 1) == 1;
        if (permanent) {
            // The prefixes are 17 and 10 characters long, so FUTURE_PERMANENT_BACK_STRAIN is
            // looked up as BACK_STRAIN and gives 41.
            const bool future = std::strncmp(name, "FUTURE_PERMANENT_", 17) == 0;
            const int type = get_setup_injury_type(name + (future ? 17 : 10));
            get_injury().add_injury(type, false, person->id, true, -1, recurrence, future);
        } else {
            get_injury().add_injury(get_setup_injury_type(name), false, person->id, true, -1, 0, false);
        }
        break;
    }
    case setup_manager_conf: {
        if (read_numbers(at, n, 1) != 1) {
            report(verify, format(invalid_parameters(kind), line));
            break;
        }
        // This section needs a named club: "" finds none here, although the person search would
        // have taken it as a wildcard.
        CLUB* club = find_club(club_name);
        if (!club) {
            report(verify, format("Player config (CFG_MANAGER_CONF) - '%s' not found", club_name));
            break;
        }
        if (!person) {
            if (verify) report_not_found(kind, first, common, second, club_name);
            break;
        }
        if (!verify && club->manager == person->id) service<REGEN_WORLD_CALLS>().set_manager_confidence(*club, n[0]);
        break;
    }
    case setup_int_retirement:
        // International retirement is entered as his national team on his list of disliked clubs.
        if (!verify) add_disliked_club(person, get_national_team(db().nations.get(person->nation)), 1);
        break;
    case setup_awol:
        if (!verify && service<AWOL_CALLS>().exists()) service<AWOL_CALLS>().go_awol(*person, nullptr, 0);
        break;
    case setup_drugs:
    case setup_misconduct:
    case setup_false_passport: {
        // A ban must end on a real day after today, and no later than 2029.
        const bool read = read_numbers(at, n, 3) == 3;
        const int year = setup_year(n[2]);
        // calendar_date has to come before date_of, which narrows its numbers unchecked. With
        // today at 10 7 2001 the line's "10 7 1" fails, as the end must be later than today, and
        // "11 7 1" passes.
        const bool valid = read && calendar_date(n[0], n[1], year) && year >= today.year && year <= 2029 &&
                           date_of(n[0], n[1], year) > today;
        if (!valid) {
            report(verify, format(invalid_parameters(kind), line));
            break;
        }
        if (!verify) add_setup_ban(*person, kind, date_of(n[0], n[1], year));
        break;
    }
    case setup_retirement: {
        const bool read = read_numbers(at, n, 3) == 3;
        const int year = setup_year(n[2]);
        // Unlike a ban, a retirement date is not compared with today; any real date from 1980 to
        // 2029 is accepted.
        if (!read || !calendar_date(n[0], n[1], year) || year < 1980 || year > 2029) {
            report(verify, format(invalid_parameters(kind), line));
            break;
        }
        if (verify) break;
        PLAYER_REGEN& regen = get_player_regen();
        // An earlier retirement is taken out first, so the new entry replaces it and does not
        // stand beside it.
        if (regen.is_retiring(person)) regen.remove_retirement(person->id);
        RETIREMENT_ENTRY e{};
        e.person = person->id;
        // Any negative club link is stored as -1.
        e.club = person->club >= 0 ? person->club : -1;
        e.announcement = today;
        e.retirement = date_of(n[0], n[1], year);
        e.kind = retire_staff;
        e.announced = 1;
        regen.add_retirement(e);
        set_retirement_state(person->id, retirement_announced);
        break;
    }
    case setup_future_transfer: {
        if (person->player < 0) {
            report(verify, format("Player config (CFG_FUTURE_TRANSFER) - '%s' '%s' '%s' '%s' is not a player", first, second,
                                  common, club_name));
            break;
        }
        char buyer_name[token_length];
        const char* rest = read_quoted_token(at, buyer_name, sizeof buyer_name);
        // When the buyer's token cannot be read, `buyer_name` is an empty string and the report
        // below prints it as ''.
        CLUB* buyer = rest ? find_club(buyer_name) : nullptr;
        if (!buyer) {
            report(verify, format("Player config (CFG_FUTURE_TRANSFER) - '%s' not found", buyer_name));
            break;
        }
        const int count = read_numbers(rest, n, 6);
        const int year = setup_year(n[2]);
        // The numbers are day, month, year, two values passed on as they stand, and the contract
        // years. Years of 11 or more are refused; 0 or less means that the length is drawn at
        // random below.
        if (count < 6 || !calendar_date(n[0], n[1], year) || n[5] >= 11) {
            report(verify, format("Player config (CFG_FUTURE_TRANSFER) - invalid paramaters\n%s", line));
            break;
        }
        if (year < 1980 || year > 2029) {
            report(verify, format(invalid_parameters(kind), line));
            break;
        }
        const int years = n[5] <= 0 ? 2 + random_number(4) : n[5];
        if (!verify) service<REGEN_WORLD_CALLS>().add_agreed_transfer(*person, *buyer, date_of(n[0], n[1], year), n[3], n[4], years);
        break;
    }
    case setup_loan: {
        char borrower_name[token_length];
        const char* rest = read_quoted_token(at, borrower_name, sizeof borrower_name);
        CLUB* borrower = rest ? find_club(borrower_name) : nullptr;
        if (!borrower) {
            report(verify, format("Player config (CFG_LOAN) '%s' not found", borrower_name));
            break;
        }
        const int count = read_numbers(rest, n, 6);
        const int y1 = setup_year(n[2]), y2 = setup_year(n[5]);
        // Two dates of three numbers each: "1 8 1 30 6 2" is a loan from 1 August 2001 to 30 June
        // 2002. Both must be real dates from 1980 to 2029.
        if (count < 6 || !calendar_date(n[0], n[1], y1) || !calendar_date(n[3], n[4], y2) || y1 < 1980 || y1 > 2029 ||
            y2 < 1980 || y2 > 2029) {
            report(verify, format(invalid_parameters(kind), line));
            break;
        }
        if (!verify)
            service<REGEN_WORLD_CALLS>().add_agreed_loan(*person, *borrower, date_of(n[0], n[1], y1), date_of(n[3], n[4], y2));
        break;
    }
    case setup_arse:
        for (STAFF_RUNTIME_RECORD& rt : game_state().staff_runtime) rt.flags |= 0x40;
        break;
    case setup_german: setup_flag_german = 1; break;
    case setup_colourblind: setup_flag_colourblind = 1; break;
    case setup_preset_tactics: setup_flag_preset_tactics = 1; break;
    default: break;
    }
    // Also returned when a case gave up, so one bad line does not end the reading of the file.
    return 1;
}

int read_player_setup_config(int kind_mask, int verify)
{
    std::FILE* file = std::fopen(get_data_path("ZEV_DATA", "player_setup.cfg"), "r");
    if (!file) return 0;
    char line[line_length];
    // All the work is in the condition; the loop ends with the first 0, at the end of the file or
    // on a read error.
    while (apply_player_setup_line(file, line, sizeof line, kind_mask, verify)) {
    }
    std::fclose(file);
    return 1;
}

bool player_setup_has_section(int kind)
{
    std::FILE* file = std::fopen(get_data_path("ZEV_DATA", "player_setup.cfg"), "r");
    if (!file) return false;
    char line[line_length];
    char word[token_length];
    bool found = false;
    while (!found) {
        if (!read_text_line(file, line, sizeof line)) {
            // A failed read that is neither the end nor an error is a line too long for the
            // buffer; the search goes on with the next one.
            if (std::feof(file) || std::ferror(file)) break;
            continue;
        }
        // The kinds are compared for equality, so `kind` must be one bit; a mask of several would
        // find nothing. Only the first token counts, so a line with broken parameters is still a
        // hit.
        found = read_quoted_token(line, word, sizeof word) && get_player_setup_kind(word) == kind;
    }
    std::fclose(file);
    return found;
}
