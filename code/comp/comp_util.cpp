/*
 * Turns numeric round codes into English names and then into translated text, finds the grammar
 * byte that goes with such a name, and adds two small helpers, one testing a squad for players and
 * one writing a temporary file. Codes 1 to 999 are built from a round base and a match digit after
 * a table of exceptions has been tried; codes 1000 to 1155 come from runs of consecutive codes.
 * get_round_name checks its arguments, has the lookup produce the English text and passes that on
 * as the translation key, so editing a table string also changes its key. The grammar lookup works
 * from the code and the game's language, not from the text.
 */
#include "code/comp/comp_util.h"

#include <iterator>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/langlib.h"
#include "base/os.h"
#include "base/report.h"
#include "code/comp/round_grammar.h"
#include "code/database/game_state.h"
#include "code/database/records/database_tables.h"

namespace {

// A round base below 1000: its three names and the match digits that have names (bit d for digit d).
struct ROUND_BASE {
    // Used as it stands for digit 0, and as the stem of both the full and the plural name for
    // digits 1 to 5.
    const char* full;
    const char* short_name;
    // Read for digit 0 alone. With another digit the plural falls on the suffix, so code 123 gives
    // "Quarter Final First Legs".
    const char* plural;
    // A digit whose bit is clear makes the code unknown, unless special_names lists that code and
    // form.
    unsigned digits;
};

// 0x1F covers digits 0 to 4, 0x3F adds the decider (5), 0x19 is bits 0, 3 and 4 (the bare name and
// two legs, no replays) and 0x01 the bare name alone. No mask reaches bit 6, which keeps digits 6
// to 9 from indexing past the six-entry suffix arrays.
constexpr unsigned d0_4 = 0x1F, d0_5 = 0x3F, d034 = 0x19, d0 = 0x01;

// The position in this array is the code divided by 10, so inserting or removing an entry in the
// middle would rename every later round and detach the matching rows of special_names. "Quarter
// Final" is entry 12 and owns codes 120 to 125.
const ROUND_BASE bases[] = {
    {"", "", "", d0_5},  // 0: the match alone
    {"First Round", "1st Rnd", "First Round<%s - Plural, arg not used>", d0_4},
    {"Second Round", "2nd Rnd", "Second Round<%s - Plural, arg not used>", d0_5},
    {"Third Round", "3rd Rnd", "Third Round<%s - Plural, arg not used>", d0_4},
    {"Fourth Round", "4th Rnd", "Fourth Round<%s - Plural, arg not used>", d0_4},
    {"Fifth Round", "5th Rnd", "Fifth Round<%s - Plural, arg not used>", d0_4},
    {"Sixth Round", "6th Rnd", "Sixth Round<%s - Plural, arg not used>", d0_4},
    {"Seventh Round", "7th Round", "Seventh Round<%s - Plural, arg not used>", d0_4},
    {"Eighth Round", "8th Rnd", "Eighth Round<%s - Plural, arg not used>", d0_4},
    {"Round of 64", "R of 64", "Round of 64<%s - Plural, arg not used>", d0_4},
    {"Round of 32", "R of 32", "Round of 32<%s - Plural, arg not used>", d0_4},
    {"Round of 16", "R of 16", "Round of 16", d0_4},
    {"Quarter Final", "Qtr Final", "Quarter Finals", d0_5},
    {"Semi Final", "Semi Final", "Semi Finals", d0_5},
    {"Third Place Playoff", "3rd Place Playoff", "Third Place Playoffs", d0_4},
    {"Final", "Final", "Finals", d0_5},
    {"Playoff", "Playoff", "Playoffs", d0_4},
    {"Playoff Final", "Pl. Final", "Playoff Finals", d0_4},
    {"Playoff Semi Final", "Pl. Semi Final", "Playoff Semi Finals", d0_4},
    {"Playout", "Playout", "Playouts", d0_4},
    {"First Preliminary Round", "1st Pre. Rnd", "First Preliminary Round<%s - Plural, arg not used>", d0_4},
    {"Second Preliminary Round", "2nd Pre. Rnd", "Second Preliminary Round<%s - Plural, arg not used>", d0_4},
    {"Qualifying Round", "Qual.Rnd", "Qualifying Round<%s - Plural, arg not used>", d0_4},
    {"Preliminary Round", "Prelim Rnd", "Preliminary Round<%s - Plural, arg not used>", d0_4},
    {"Promotion Final", "Pro. Final", "Promotion Final", d034},
    {"First Qualifying Phase", "Qual.1", "First Qualifying Phase", d034},
    {"Second Qualifying Phase", "Qual.2", "Second Qualifying Phase", d034},
    {"Third Qualifying Phase", "Qual.3", "Third Qualifying Phase", d034},
    {"Playoff 1", "Pl. 1<%s - COMMENT - Playoff 1 short name>", "Playoff 1", d034},
    {"Playoff 2", "Pl. 2<%s - COMMENT - Playoff 2 short name>", "Playoff 2", d034},
    {"North Playoff", "North Pl.<%s - COMMENT - North Playoff>", "North Playoff", d0},
    {"Third Place Playoff", "3rd Place Playoff", "Third Place Playoffs", d0_4},
    {"Elimination Final", "Elim. Final", "Elimination Finals", d034},
    {"Minor Semi Final", "Minor Semi Final", "Minor Semi Finals", d034},
    {"Major Semi Final", "Major Semi Final", "Major Semi Finals", d034},
    {"Preliminary Final", "Prelim. Final", "Preliminary Finals", d034},
    {"Grand Final", "Grand Final", "Grand Finals", d034},
    {"Interzone Playoff", "Interzone Pl.", "Interzone Playoffs", d034},
};
// Taken from the array size, so an appended base is picked up by the range check. With 38 entries,
// codes 380 to 999 have no name.
constexpr int base_count = static_cast<int>(sizeof bases / sizeof bases[0]);  // bases 0 to 370

// The names of the match digits 1-5: full suffix, short suffix, plural suffix.
const char* const digit_full[6] = {"", " Replay", " Second Replay", " First Leg", " Second Leg", " Decider"};
// The leading space separates the suffix from the stem it is appended to. Entry 0 just keeps the
// index equal to the digit, since digit 0 is handled without a suffix.
const char* const digit_short[6] = {"", " Replay", " Replay 2", " Leg 1", " Leg 2", " Decider"};
const char* const digit_plural[6] = {"", " Replays", " Second Replays", " First Legs", " Second Legs", " Deciders"};

// Names that depart from the rule of the digits.
struct SPECIAL_NAME {
    // Matched together with the form, so an exception for one form leaves the others to the rule:
    // 63 has its own short name, while its full name is still built as "Sixth Round First Leg".
    std::int16_t code;
    // In these rows 0 marks a full name, 1 a short name and 3 a plural.
    std::int8_t form;
    const char* name;
};

// Codes 1 to 5 are listed in all three forms because base 0 has empty names: the rule would give
// code 1 the text " Replay" with a leading space. Other rows shorten or reword, as 63 does with
// "6th Rnd L1" in place of "6th Rnd Leg 1". For 283 the rule would put " Leg 1" behind the
// translator comment instead of before it.
const SPECIAL_NAME special_names[] = {
    {1, 0, "Replay"}, {2, 0, "Replay 2"}, {3, 0, "First Leg"}, {4, 0, "Second Leg"}, {5, 0, "Decider"},
    {1, 1, "Rep<%s - COMMENT - replay>"}, {2, 1, "Rep<%s - COMMENT - replay>"}, {3, 1, "Leg 1"}, {4, 1, "Leg 2"},
    {5, 1, "Decider"},
    {1, 3, "Replay"}, {2, 3, "Replay 2"}, {3, 3, "First Legs"}, {4, 3, "Second Legs"}, {5, 3, "Decider"},
    {12, 1, "1st Rnd Rep 2"}, {63, 1, "6th Rnd L1"}, {64, 1, "6th Rnd L2"},
    {71, 1, "7th Rnd Replay"}, {72, 1, "7th Rnd Replay 2"}, {73, 1, "7th Rnd Leg 1"}, {74, 1, "7th Rnd Leg 2"},
    {141, 1, "3rd Place Replay"}, {142, 1, "3rd Place Replay 2"}, {143, 1, "3rd Place Pl. Leg 1"},
    {144, 1, "3rd Place Pl. Leg 2"},
    {311, 1, "3rd Place Replay"}, {312, 1, "3rd Place Replay 2"}, {313, 1, "3rd Place Pl. Leg 1"},
    {314, 1, "3rd Place Pl. Leg 2"},
    {152, 1, "Final Replay 1"}, {181, 1, "Pl. Semi Final Rep"}, {182, 1, "Pl. Semi Final Rep 2"},
    {223, 1, "Qual. Rnd Leg 1"}, {224, 1, "Qual. Rnd Leg 2"},
    {243, 3, "Promotion Final First Leg"}, {244, 3, "Promotion Final Second Leg"},
    {283, 1, "Pl. 1 Leg 1<%s - COMMENT - Playoff 1 short name>"},
    {284, 1, "Pl. 1 Leg 2<%s - COMMENT - Playoff 1 short name>"},
    {293, 1, "Pl. 2 Leg 1<%s - COMMENT - Playoff 2 short name>"},
    {294, 1, "Pl. 2 Leg 2<%s - COMMENT - Playoff 2 short name>"},
    {373, 3, "Interzone Playoffs First Leg"}, {374, 3, "Interzone Playoffs Second Leg"},
};

// The parts from 1000 on: a run of codes with the same pattern, "%d" or "%c" counting up from `first`
// ("" when the run has a single code or lists no counter).
struct PART_RUN {
    std::int16_t from;
    std::int16_t to;
    const char* full;
    const char* short_name;
    // Zero doubles as the mark of a run without a counter, whose text is then copied and not used
    // as a printf pattern.
    int first;  // the first number or letter of the run
};

// The runs join without gap or overlap from 1000 to 1155, so each code in that range meets exactly
// one. A run with a nonzero first needs one counter in both patterns. Codes added past 1155 also
// need the range test in english_round_name widened.
const PART_RUN part_runs[] = {
    {1000, 1019, "Group %d", "Grp %d", 1},
    {1020, 1020, "Second Placed Teams", "Second Placed Teams", 0},
    {1021, 1030, "First Round Group %d", "1st Rnd Grp %d", 1},
    {1031, 1035, "Second Round Group %d", "2nd Rnd Grp %d", 1},
    {1036, 1038, "Semi Final Group %d", "Semi Final Grp %d", 1},
    {1039, 1039, "Carribean Zone", "Carr. Zone", 0},
    {1040, 1040, "Central American Zone", "Cent.Amer.Zone", 0},
    {1041, 1041, "Premier/First(South)", "Playoff", 0},
    {1042, 1042, "Premier/First(North)", "Playoff", 0},
    {1043, 1043, "Eastern Conference", "East Conf.", 0},
    {1044, 1044, "Western Conference", "West Conf.", 0},
    {1045, 1045, "Eastern Conference Playoff", "East Conf. Playoff", 0},
    {1046, 1046, "Western Conference Playoff", "West Conf. Playoff", 0},
    {1047, 1047, "MLS Cup", "MLS Cup", 0},
    {1048, 1049, "Playoff Group %d", "Playoff Grp %d", 1},
    {1050, 1050, "Autumn Season", "Autumn", 0},
    {1051, 1051, "Spring Season", "Spring", 0},
    {1052, 1052, "Group Stage", "Group Stage", 0},
    {1053, 1053, "Northern Section", "North", 0},
    {1054, 1054, "Southern Section", "South", 0},
    {1055, 1070, "Group %c", "Grp %c", 'A'},
    {1071, 1071, "Oceania/Asia Playoff", "Playoff", 0},
    {1072, 1072, "First(South)/Second", "First(South)/Second", 0},
    {1073, 1073, "First(North)/Second", "First(North)/Second", 0},
    {1074, 1074, "First Stage", "1st Stage", 0},
    {1075, 1075, "Second Stage", "2nd Stage", 0},
    {1076, 1076, "Opening Stage", "Open", 0},
    {1077, 1077, "Closing Stage", "Close", 0},
    {1078, 1078, "Interior Zone", "Int.", 0},
    {1079, 1079, "Metropolitan Zone", "Metro.", 0},
    {1080, 1080, "Promotion", "Pro.", 0},
    {1081, 1081, "First Period", "Period 1", 0},
    {1082, 1082, "Second Period", "Period 2", 0},
    {1083, 1083, "Third Period", "Period 3", 0},
    {1084, 1084, "Fourth Period", "Period 4", 0},
    {1085, 1092, "Phase 1 Group %c", "Ph.1 Grp %c", 'A'},
    {1093, 1096, "Phase 2 Group %c", "Ph.2 Grp %c", 'A'},
    {1097, 1097, "Phase 1 Group Stage", "Phase 1", 0},
    {1098, 1098, "Phase 2 Group Stage", "Phase 2", 0},
    {1099, 1099, "Championship Group", "Champ. Grp", 0},
    {1100, 1100, "Relegation Group", "Releg. Grp", 0},
    {1101, 1104, "Promotion Group %c", "Pro.Grp %c", 'A'},
    {1105, 1105, "Promotion Group Stage", "Pro. Group Stage", 0},
    {1106, 1106, "Relegation Playoff", "Rel. Pl<%s - COMMENT - Relegation playoff>", 0},
    {1107, 1107, "North", "N<%s - COMMENT - North>", 0},
    {1108, 1108, "Northeast", "NE<%s - COMMENT - Northeast>", 0},
    {1109, 1109, "West/Southwest", "W/SW<%s - COMMENT - West/Southwest>", 0},
    {1110, 1110, "South", "S<%s - COMMENT - South>", 0},
    {1111, 1111, "Central<%s - COMMENT - Central section>", "Central<%s - COMMENT - Central section(short name)>", 0},
    {1112, 1112, "Promotion Playoff", "Pro. Playoff", 0},
    {1113, 1113, "First Promotion", "Pro, 1<%s - COMMENT - First Promotion short name>", 0},
    {1114, 1114, "Second Promotion", "Pro, 2<%s - COMMENT - First Promotion short name>", 0},
    {1115, 1115, "Third Promotion", "Pro, 3<%s - COMMENT - First Promotion short name>", 0},
    {1116, 1116, "Fourth Promotion", "Pro, 4<%s - COMMENT - First Promotion short name>", 0},
    {1117, 1117, "Group A First Period", "Grp A Period 1", 0},
    {1118, 1118, "Group A Second Period", "Grp A Period 2", 0},
    {1119, 1119, "Group A Third Period", "Grp A Period 3", 0},
    {1120, 1120, "Group B First Period", "Grp B Period 1", 0},
    {1121, 1121, "Group B Second Period", "Grp B Period 2", 0},
    {1122, 1122, "Group B Third Period", "Grp B Period 3", 0},
    {1123, 1130, "Group %d", "Grp %d", 1},
    {1131, 1131, "Championship", "Champ.<%s - COMMENT - Championship short name>", 0},
    {1132, 1132, "North", "N<%s - COMMENT - North>", 0},
    {1133, 1133, "East Svealand", "E.S<%s - COMMENT - East Svealand>", 0},
    {1134, 1134, "West Svealand", "W.S<%s - COMMENT - West Svealand>", 0},
    {1135, 1135, "East Gotaland", "E.G<%s - COMMENT - East Gotaland>", 0},
    {1136, 1136, "West Gotaland", "W.G<%s - COMMENT - West Gotaland>", 0},
    {1137, 1137, "South Gotaland", "S.G<%s - COMMENT - South Gotaland>", 0},
    {1138, 1138, "Second Round Group 6", "2nd Rnd Grp 6", 0},
    {1139, 1140, "Central American Zone Group %d", "Cent.Amer.Zone Grp %d", 1},
    {1141, 1145, "Classification Group %d", "Class.Grp %d", 1},
    {1146, 1146, "Classification Groups", "Class.Grps", 0},
    {1147, 1147, "Central Conference", "Cent. Conf.", 0},
    {1148, 1148, "Northern Relegation Section", "North Rel.", 0},
    {1149, 1149, "Southern Relegation Section", "South Rel.", 0},
    {1150, 1151, "Third Round Group %c", "3rd Rnd Grp %c", 'A'},
    {1152, 1152, "East", "East", 0},
    {1153, 1153, "West", "West", 0},
    {1154, 1154, "East Quarter Final", "E. Qtr Final", 0},
    {1155, 1155, "West Quarter Final", "W. Qtr Final", 0},
};

// The plural names of the parts that differ from their full names. The plural of "Group Stage" (1052) is
// the same text, like that of "Round of 16".
const SPECIAL_NAME part_plurals[] = {
    {1045, 3, "Eastern Conference Playoffs"},
    {1046, 3, "Western Conference Playoffs"},
    {1154, 3, "East Quarter Finals"},
    {1155, 3, "West Quarter Finals"},
};

// The English name of a code in a form, into `english` (the key of its translation); false when none.
bool english_round_name(std::int16_t code, std::int8_t form, std::string& english)
{
    // Exceptions must be tried before the rule, because most of these codes would also get a name
    // from it, and codes 1 to 5 a badly spaced one.
    for (const SPECIAL_NAME& special : special_names)
        if (special.code == code && special.form == form) {
            english = special.name;
            return true;
        }
    if (code >= 1 && code <= 999) {
        // Code 124 splits into base 12 and digit 4, which gives "Quarter Final Second Leg" in full
        // and "Qtr Final Leg 2" in short.
        const int base = code / 10;
        const int digit = code % 10;
        // The bound is tested first, so the mask is not read beyond the table. Code 241 passes the
        // bound but fails the mask, as base 24 has no replays.
        if (base >= base_count || !(bases[base].digits & (1u << digit))) return false;
        const ROUND_BASE& round = bases[base];
        if (digit == 0) {
            english = form == round_name_full ? round.full : form == round_name_short ? round.short_name : round.plural;
        } else if (form == round_name_full) {
            english = std::string(round.full) + digit_full[digit];
        } else if (form == round_name_short) {
            english = std::string(round.short_name) + digit_short[digit];
        } else {
            // The stem is the full name because several plural names end in a translator comment,
            // which would otherwise land in the middle of the text.
            english = std::string(round.full) + digit_plural[digit];
        }
        return true;
    }
    if (code >= 1000 && code <= 1155) {
        // Four parts have a plural of their own; the rest fall through to their full name. Code
        // 1154 becomes "East Quarter Finals", while 1000 stays "Group 1". The code alone is
        // compared here, so part_plurals must hold nothing but plurals.
        if (form == round_name_plural)
            for (const SPECIAL_NAME& special : part_plurals)
                if (special.code == code) {
                    english = special.name;
                    return true;
                }
        for (const PART_RUN& run : part_runs) {
            if (code < run.from || code > run.to) continue;
            const char* pattern = form == round_name_short ? run.short_name : run.full;
            // Such a text can hold "%s" inside a translator comment. Passing it to snprintf here
            // would make it look for an argument that is not supplied.
            if (run.first == 0) {
                english = pattern;
            } else {
                char name[64];
                // The same int serves "%d" and "%c". Code 1023 is 1 + (1023 - 1021) = 3, "First
                // Round Group 3"; code 1057 is 'A' + 2, "Group C".
                std::snprintf(name, sizeof name, pattern, run.first + (code - run.from));
                english = name;
            }
            return true;
        }
    }
    // Reached by negative codes, 0 and codes above 1155.
    return false;
}

}  // namespace

// Writes the translated name of a round code into the caller's buffer and returns that same
// pointer, so the call can be used inside an expression. Failure shows as an empty text, not in
// the return value; a null buffer is reported and comes back as null.
char* get_round_name(char* text, int length, std::int16_t code, std::int8_t form)
{
    if (!text) {
        REPORT_ERROR();
        return text;
    }
    // Cleared before the other checks, so each early return below leaves a readable empty string.
    // A length of 0 or less leaves the buffer untouched.
    if (length > 0) text[0] = '\0';
    // Buffers under 30 bytes are refused outright, even when the name asked for would fit.
    if (length < 30) {
        REPORT_ERROR();
        return text;
    }
    if (form != round_name_full && form != round_name_short && form != round_name_plural) {
        REPORT_ERROR();
        return text;
    }
    // Code 0 means no round name and gives an empty text quietly; without this exit the lookup
    // would fail and write a debug line.
    if (code == 0) return text;
    std::string english;
    if (!english_round_name(code, form, english)) {
        // An unknown code is logged as debug text and not reported as an error, unlike the bad
        // arguments above.
        debug_text("Cannot find index %d", code);
        return text;
    }
    // Names whose translator comment holds "%s" take one empty text; it is harmless for the others.
    format_message(text, static_cast<std::size_t>(length), english.c_str(), "");
    return text;
}

// Looks up the grammar byte of a round name in the table for the current language and number. A
// result of 0 can mean that the language has no such table or that the table lacks the code; the
// second case also writes a debug line.
std::int8_t get_round_name_gender(std::int16_t code, std::int8_t form)
{
    const std::int32_t language = game_state().language;
    // Full and short names share the singular table. The form is not validated here, so any value
    // other than the plural one counts as singular.
    const int plural = form == round_name_plural ? 1 : 0;
    const ROUND_GRAMMAR_TABLE* singular_table = nullptr;
    const ROUND_GRAMMAR_TABLE* number_table = nullptr;
    for (const ROUND_GRAMMAR_TABLE& table : round_grammar_tables()) {
        if (table.language != language) continue;
        if (table.plural == plural) number_table = &table;
        // Kept separately for the "Group Stage" fallback below. For a singular form both pointers
        // end up on the same table.
        if (table.plural == 0) singular_table = &table;
    }
    // A language without a table for this number is accepted silently, even if it has a singular
    // table and the plural was asked for.
    if (!number_table) return 0;
    std::int8_t byte = 0;
    if (find_round_grammar_byte(*number_table, code, byte)) return byte;
    // "Group Stage" has the same text in the plural, so it takes its singular byte where the plural table
    // has none.
    if (code == 1052 && singular_table && find_round_grammar_byte(*singular_table, code, byte)) return byte;
    debug_text("Cannot find index %d", code);
    return 0;
}

// True as soon as one squad slot leads to a staff record that in turn leads to a player record.
// Slots whose id finds no staff record are skipped, so a squad holding just people without a
// player record counts as having none.
bool side_has_players(const CLUB& side)
{
    const DATABASE_TABLES& t = database_tables();
    for (std::size_t k = 0; k < sizeof side.squad / sizeof side.squad[0]; ++k) {
        const std::int32_t id = side.squad[k];  // a packed field: read by value
        // Both lookups are needed: the squad stores staff ids, and the player record is reached
        // through the staff record's own link. The null test on person must come before that link
        // is read.
        if (const STAFF* person = t.staff.get(id); person && t.players.get(person->player)) return true;
    }
    return false;
}

// Writes the bytes under the given name in the ZEV_TEMP data path and returns 1, or 0 after a
// report when the write fails. The span is a view, so the caller must keep its bytes alive until
// the call returns.
int save_temp_file(const char* file_name, std::span<const std::uint8_t> bytes)
{
    // Held in a local string so that the pointer from c_str stays valid during the write.
    const std::string path = get_data_path("ZEV_TEMP", file_name);
    if (!write_file_safely(path.c_str(), bytes.data(), bytes.size())) {
        REPORT_ERROR();
        return 0;
    }
    return 1;
}
