/*
 * Draws a page that sets two people, picked through the scouting service, against each other.
 * Opening checks the pair; each draw then fetches it again, reads both sets of attributes as the
 * viewing manager may see them, and turns ratings and attributes into a score per position. One
 * sign rule runs through it all: positive favours the first person, negative the second, and the
 * sign ends up as a colour. The position block must be drawn before the attribute table, because
 * it sets the table's lower edge.
 */
#include "code/people/screens/compare_screen.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/page_elements.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/langlib.h"
#include "code/database/attributes.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/names/adjectives.h"
#include "code/database/names/nationality.h"
#include "code/database/names/person_names.h"
#include "code/database/national_sides.h"
#include "code/database/player_description.h"
#include "code/database/records/database_tables.h"
#include "code/news/news_text.h"
#include "code/people/player_stats.h"
#include "code/people/screens/profile_screen.h"
#include "code/people/screens/profile_screen_parts.h"
#include "code/services/backgrounds.h"
#include "code/services/contract_lookups.h"
#include "code/services/contracts.h"
#include "code/services/page_frame.h"
#include "code/services/scouting.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"

using namespace profile_parts;

namespace {

// The attribute ids by name.
enum ATTRIBUTE : int {
    // These numbers index the 32-entry value arrays, where entry 0 is unused. Only ids that appear
    // in a weight set are listed, so the gaps are ids that no position scores.
    acceleration = 1, agility = 3, creativity = 7, crossing = 8, determination = 10, dribbling = 11, finishing = 12,
    flair = 13, handling = 14, heading = 15, jumping = 17, long_shots = 18, marking = 19, off_the_ball = 20, pace = 21,
    passing = 22, positioning = 23, reflexes = 24, set_pieces = 25, stamina = 26, strength = 27, tackling = 28,
    teamwork = 29, technique = 30
};

// The order is shared by the table in weights_of, the labels in draw_position_block and the
// verdict array. Moving an entry means moving it in all of them.
enum POSITION : int { goalkeeper, sweeper, centre_back, full_back, wing_back, def_mid, midfielder, att_mid, winger, striker };

// Attribute ids that count twice and once towards a position. An id in neither list adds nothing
// to that position's score.
struct POSITION_WEIGHTS {
    std::vector<int> double_weight;
    std::vector<int> single_weight;
};

// Shared by the sweeper, centre back, full back and wing back rows. The table in weights_of copies
// these vectors on its first call, so that call must not come before they have been initialised.
const std::vector<int> defence_set = {heading, jumping, pace, stamina, positioning, strength};
const std::vector<int> midfield_set = {acceleration, heading, jumping, pace, stamina, strength, determination, teamwork};

// Does no range check: position must be from 0 to compare_positions - 1. The table is built once
// and the reference stays valid for later calls.
const POSITION_WEIGHTS& weights_of(int position)
{
    // One row per position in POSITION order, double weights first. The lists may overlap, as
    // stamina does for the midfielder and pace for the winger; compare_players settles which
    // weight wins.
    static const POSITION_WEIGHTS table[compare_positions] = {
        {{handling}, {acceleration, agility, jumping, pace, passing, positioning, reflexes, strength}},
        {{marking, passing, tackling}, defence_set},
        {{marking, tackling}, defence_set},
        {{marking, passing, acceleration}, defence_set},
        {{acceleration, passing, crossing}, defence_set},
        {{tackling, marking, passing}, midfield_set},
        {{dribbling, passing, stamina, technique}, midfield_set},
        {{creativity, dribbling, off_the_ball, long_shots, passing}, midfield_set},
        {{creativity, crossing, pace, dribbling}, midfield_set},
        {{finishing, long_shots, pace},
         {creativity, crossing, dribbling, flair, off_the_ball, passing, heading, jumping, set_pieces}},
    };
    return table[position];
}

// The plain rule over one rating.
COMPARE_VERDICT plain(int r1, int r2)
{
    // Below 15 on both sides the position does not apply. Above 15 on both, the gap counts double:
    // 18 against 16 gives 4. When one is clearly short of the mark the lead is a flat 35, so 18
    // against 12 gives 35 and 12 against 18 gives -35.
    if (r1 < 15 && r2 < 15) return {0, false};
    if (r1 > 15 && r2 > 15) return {static_cast<std::int16_t>(2 * (r1 - r2)), true};
    return {static_cast<std::int16_t>(r1 >= 15 && r2 <= 15 ? 35 : -35), true};
}

// Starts from the defender rating and the better covered flank. The flat 35 needs the other player
// to be below 15 in all three ratings; otherwise the side ratings drop out and the defender gap
// counts double, so 16 against 12 gives 8 when the second player has a side rating of 16.
COMPARE_VERDICT full_back_rule(const PLAYER& a, const PLAYER& b)
{
    auto is_full_back = [](const PLAYER& p) { return p.defender_rating >= 15 && (p.left_side_rating >= 15 || p.right_side_rating >= 15); };
    auto none = [](const PLAYER& p) { return p.defender_rating < 15 && p.left_side_rating < 15 && p.right_side_rating < 15; };
    if ((a.defender_rating < 15 && b.defender_rating < 15) ||
        (a.left_side_rating < 15 && a.right_side_rating < 15 && b.left_side_rating < 15 && b.right_side_rating < 15))
        return {0, false};
    if (is_full_back(a) && none(b)) return {35, true};
    if (is_full_back(b) && none(a)) return {-35, true};
    return {static_cast<std::int16_t>(2 * (a.defender_rating - b.defender_rating)), true};
}

// Either central rating will do to qualify, together with either flank. Between two who qualify,
// only the attacking midfielder ratings are compared, so 17 against 14 gives 6 even if one of them
// qualified through the midfielder rating.
COMPARE_VERDICT winger_rule(const PLAYER& a, const PLAYER& b)
{
    auto is_winger = [](const PLAYER& p) {
        return (p.midfielder_rating >= 15 || p.attacking_midfielder_rating >= 15) &&
               (p.left_side_rating >= 15 || p.right_side_rating >= 15);
    };
    const bool first = is_winger(a), second = is_winger(b);
    if (!first && !second) return {0, false};
    if (first && !second) return {35, true};
    if (second && !first) return {-35, true};
    return {static_cast<std::int16_t>(2 * (a.attacking_midfielder_rating - b.attacking_midfielder_rating)), true};
}

// The screen's colours: the first player's, the second's, equal, and plain.
std::uint32_t first_colour() { return colour_light_yellow; }
std::uint32_t second_colour() { return colour_cyan; }
std::uint32_t equal_colour() { return colour_white; }
std::uint32_t plain_colour() { return colour_pale_grey; }

// Takes the sign that compare_stars and compare_morale_word write to their side argument; 0 is the
// equal colour.
std::uint32_t side_colour(int side) { return side > 0 ? first_colour() : side < 0 ? second_colour() : equal_colour(); }

// Takes 1 or 2. The screen keeps no copy of the selection, so the result may be null or have
// changed between opening and drawing, and callers test it.
const STAFF* chosen(int which) { return service<SCOUTING_SERVICES>().get_compare_player(which); }

// The left rating decides first. From 15 up, the right rating sorts both-footed (14 or more) from
// left-preferring (8 to 13) and left only; below 15 the right rating is not consulted. The result
// is a format containing a %s, so the caller must supply a string argument when formatting it.
const char* foot_text(int left, int right)
{
    if (left >= 15) {
        if (right >= 14) return "B<%s - COMMENT - can use both feet>";
        if (right >= 8) return "L<%s - COMMENT - prefers left foot>";
        return "LO<%s - COMMENT - can use left foot Only>";
    }
    return left >= 8 ? "R<%s - COMMENT - prefers right foot>" : "RO<%s - COMMENT - can use right foot only>";
}

// A statistics cell of the senior club season: "0" for none or "-".
std::string stat_cell(const PLAYER& player, int column)
{
    char text[64] = "";
    get_player_stats().format_stat(&player, 6, column, text, sizeof text, true, false, true);
    if (!text[0] || std::strcmp(text, "-") == 0) return "0";
    // Leading padding is dropped because the callers put their own spaces and dash around the two
    // cells.
    const char* start = text;
    while (*start == ' ') ++start;
    return start;
}

// The subtitle half of one player: his age and nationality; the first nation's word for a link.
std::string age_and_nation(const STAFF& person, char (&first_word)[60], const CLUB*& team)
{
    // first_word and team are handed back as well as the text, since draw_compare_screen needs
    // them for the link. Without a nation the word is empty and the team null.
    const DATABASE_TABLES& t = database_tables();
    char age[60] = "", second_word[60] = "";
    format_message(age, "Age <%d - age>", static_cast<int>(person.age));
    const NATION* nation = t.nations.get(person.nation);
    const NATION* second = t.nations.get(person.second_nation);
    first_word[0] = 0;
    if (nation) {
        get_nationality_adjective(nation, first_word, sizeof first_word, 12);
        // The cast matters: toupper is undefined for a negative char, which an accented letter can
        // be where char is signed.
        first_word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(first_word[0])));
    }
    team = nation ? get_national_team(nation) : nullptr;
    std::string text = std::string(age) + ". " + first_word;
    // The second nationality is added after a slash only if it differs from the first, the person
    // has no international caps and the nation is not an exception. It is not handed back, so it
    // gets no link.
    if (second && second != nation && person.international_caps == 0 && !second_nation_is_exception(*second)) {
        get_nationality_adjective(second, second_word, sizeof second_word, 12);
        second_word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(second_word[0])));
        text += std::string("/") + second_word;
    }
    return text;
}

// One line of the attribute table. Attribute rows use the numbers and the masked flag; extra rows
// carry just a name and a code, and their values are worked out while drawing.
struct TABLE_ROW {
    char name[100] = "";
    int first = 0, second = 0;
    int difference = 0;
    bool masked = false;
    int code = 0;  // 0 an attribute, else the extra row
};

// Starts at 1 because code 0 marks an attribute row. The order must match the names in
// draw_attribute_table, which sets the code to the name's index plus 1.
enum EXTRA_ROW : int { row_foot = 1, row_rating, row_morale, row_loan, row_goals, row_apps, row_assists, row_mom };

// Builds upwards from y = 505 in text lines: one for the colour legend, two for the masking note,
// five for the verdicts. The attribute table has to end above all eight, which is what table_end
// reports.
void draw_position_block(const COMPARE_VERDICTS& verdicts, const char* first_name, const char* second_name, int& table_end)
{
    // Kept at 1 or more so that the areas, all measured in multiples of it, cannot collapse to no
    // height.
    const int h = std::max(1, text_height(2));
    char text[300];
    // The colour legend.
    static const std::uint8_t legend_weights[3] = {1, 1, 1};
    AREA_REQUEST legend;
    legend.x1 = 110, legend.x2 = 780, legend.y1 = static_cast<std::int16_t>(505 - h), legend.y2 = 505;
    legend.columns = 3, legend.column_weights = legend_weights, legend.rows = 1;
    const std::int16_t legend_area = sm().add_area(legend);
    // The grammar value belongs to the {s} slot and goes ahead of the name, although the slot
    // stands after the name in the format.
    format_message(text, "<%s - player>{s} better", GRAMMAR_UNKNOWN, first_name);
    sm().add_cell_text(legend_area, 0, 0, 0, 0, text_centred, 2, ink16(first_colour()), text);
    format_message(text, "Both the same");
    sm().add_cell_text(legend_area, 1, 0, 0, 0, text_centred, 2, ink16(equal_colour()), text);
    format_message(text, "<%s - player>{s} better", GRAMMAR_UNKNOWN, second_name);
    sm().add_cell_text(legend_area, 2, 0, 0, 0, text_centred, 2, ink16(second_colour()), text);
    // The masking legend.
    static const std::uint8_t note_weights[2] = {1, 6};
    AREA_REQUEST note;
    note.x1 = 110, note.x2 = 780, note.y1 = static_cast<std::int16_t>(505 - 3 * h), note.y2 = static_cast<std::int16_t>(505 - h);
    note.columns = 2, note.column_weights = note_weights, note.rows = 2;
    const std::int16_t note_area = sm().add_area(note);
    format_message(text, "Legend:");
    sm().add_cell_text(note_area, 0, 0, 0, 0, text_format::left, 2, ink16(plain_colour()), text);
    format_message(text, "( - ) indicates that this attribute is masked and requires further scouting");
    sm().add_cell_text(note_area, 1, 1, 0, 0, text_format::left, 2, ink16(plain_colour()), text);
    // The verdicts, five rows of two positions.
    static const char* const labels[compare_positions] = {"  Goalkeeper", "  Sweeper", "  Centre Back", "  Full Back",
                                                          "  Wing Back", "  Def. Mid.", "  Midfielder", "  Att. Mid.",
                                                          "  Winger", "  Striker"};
    // Left and right position of each row. All ten positions appear once; the order is for display
    // alone and need not follow POSITION.
    static const int layout[5][2] = {{goalkeeper, def_mid}, {full_back, midfielder}, {centre_back, att_mid},
                                     {sweeper, winger}, {wing_back, striker}};
    static const std::uint8_t table_weights[4] = {2, 1, 2, 1};
    AREA_REQUEST table;
    table.x1 = 110, table.x2 = 780, table.y1 = static_cast<std::int16_t>(505 - 8 * h),
    table.y2 = static_cast<std::int16_t>(505 - 3 * h);
    table.columns = 4, table.column_weights = table_weights, table.rows = 5;
    const std::int16_t area = sm().add_area(table);
    for (int row = 0; row < 5; ++row)
        for (int k = 0; k < 2; ++k) {
            const int position = layout[row][k];
            format_message(text, labels[position]);
            sm().add_cell_text(area, 2 * k, row, 0, 0, text_format::left, 2, ink16(plain_colour()), text);
            const COMPARE_VERDICT& v = verdicts.positions[static_cast<std::size_t>(position)];
            int side = 0;
            // The applies flag must be tested before the score, because compare_players adds
            // attribute points to positions that do not apply too. compare_stars also sets side,
            // which the colour below depends on.
            if (v.applies) format_message(text, compare_stars(v.score, side));
            else format_message(text, "  n/a");
            sm().add_cell_text(area, 2 * k + 1, row, 0, 0, text_format::left, 2,
                               ink16(v.applies ? side_colour(side) : plain_colour()), text);
        }
    // Leaves a gap of 10 above the block. With a line height of 12 this is 505 - 96 - 10 = 399.
    table_end = 505 - 8 * h - 10;
}

// Lists 31 attributes and 8 extra rows, 39 in all, as three groups of 13, each with a name column
// and a value column. The caller must pass player records that exist and a bottom edge that clears
// the position block.
void draw_attribute_table(const STAFF& a, const STAFF& b, const PLAYER& pa, const PLAYER& pb,
                          const std::uint8_t (&va)[32], const std::uint8_t (&vb)[32], bool keepers, int bottom)
{
    std::vector<TABLE_ROW> rows(31);
    for (int id = 1; id <= 31; ++id) {
        TABLE_ROW& row = rows[static_cast<std::size_t>(id - 1)];
        get_player_attribute_name(id, row.name, sizeof row.name, 0);
        row.first = va[id];
        row.second = vb[id];
        // One hidden value is enough to mask the row, since a difference with it would mean
        // nothing or give the hidden rating away.
        row.masked = va[id] == attribute_hidden || vb[id] == attribute_hidden;
        row.difference = static_cast<std::int8_t>(row.first - row.second);
    }
    // Sorted before the extra rows are appended, so that only the attributes are in alphabetical
    // order for the current language and the extras stay last in their fixed order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const TABLE_ROW& x, const TABLE_ROW& y) { return compare_names_localised(x.name, y.name) < 0; });
    // Same order as EXTRA_ROW. Index 4 is the goals row, whose name changes when both players
    // count as keepers.
    static const char* const extra[8] = {"Preferred Foot", "Avg. Rating", "Morale", "On Loan",
                                         "Goals", "Appearances", "Assists", "Man of Match"};
    for (int k = 0; k < 8; ++k) {
        TABLE_ROW row;
        format_message(row.name, k == 4 && keepers ? "Conceded" : extra[k]);
        row.code = k + 1;
        rows.push_back(row);
    }
    const int h = std::max(1, text_height(2));
    // Each group fills 13 rows, so there are never fewer, even if the space is short. With bottom
    // 399 and line height 12 it is 284 / 12 = 23, and the rows past 13 stay empty.
    const int table_rows = std::max(13, (bottom - 115) / h);
    static const std::uint8_t weights[6] = {3, 2, 3, 2, 3, 2};
    AREA_REQUEST request;
    request.x1 = 110, request.x2 = 780, request.y1 = 115, request.y2 = static_cast<std::int16_t>(bottom);
    request.columns = 6, request.column_weights = weights;
    // The cap of 250 keeps the count within the 8-bit field.
    request.rows = static_cast<std::uint8_t>(std::min(table_rows, 250));
    const std::int16_t area = sm().add_area(request);
    const int goals_a = pa.goalkeeper_rating == 20 ? 3 : 2, goals_b = pb.goalkeeper_rating == 20 ? 3 : 2;
    char text[300];
    for (std::size_t k = 0; k < rows.size(); ++k) {
        // Fills downwards, then across. Index 31, the first extra row, is group 2, row 5, so its
        // name goes in column 4 and its value in column 5.
        const int group = static_cast<int>(k) / 13, r = static_cast<int>(k) % 13;
        const TABLE_ROW& row = rows[k];
        std::snprintf(text, sizeof text, "  %s", row.name);
        sm().add_cell_text(area, 2 * group, r, 0, 0, text_format::left, 2, ink16(plain_colour()), text);
        std::uint32_t colour = plain_colour();
        std::string value;
        int side = 0;
        switch (row.code) {
        case 0:
            if (row.masked) {
                value = " -";
            } else {
                // The number shows only the size of the gap and the colour shows whose it is: 12
                // against 15 prints 3 in the second player's colour.
                value = " " + std::to_string(std::abs(row.difference));
                colour = side_colour(row.difference > 0 ? 1 : row.difference < 0 ? -1 : 0);
            }
            break;
        case row_foot: {
            char first[40] = "", second[40] = "";
            format_message(first, foot_text(pa.left_foot, pa.right_foot), "");
            format_message(second, foot_text(pb.left_foot, pb.right_foot), "");
            std::snprintf(text, sizeof text, "  %s ~ %s", first, second);
            value = text;
            break;
        }
        case row_rating:
            value = " " + stat_cell(pa, 17) + " - " + stat_cell(pb, 17) + " ";
            break;
        case row_morale:
            // The call sets side as well as returning the word, so the colour has to be chosen
            // after it.
            format_message(text, compare_morale_word(pa.morale - pb.morale, side), "");
            value = std::string("  ") + text;
            colour = side_colour(side);
            break;
        // Speaks of the first player only. The parent club comes from his ordinary contract, not
        // from the loan contract, which merely shows that he is on loan.
        case row_loan: {
            const STAFF_CONTRACT* loan = service<CONTRACT_LOOKUP_CALLS>().get_loan_contract(a);
            const STAFF_CONTRACT* contract = service<CONTRACT_MANAGER_SERVICES>().get_contract(a);
            const CLUB* parent = contract ? database_tables().clubs.get(contract->club) : nullptr;
            if (loan && parent) {
                format_message(text, "On loan from {}<%s - Club(e.g.Falkirk)>{}", parent->short_name_attribute, 100,
                               parent->short_name);
                sm().add_cell_button(area, 2 * group + 1, r, 0, 0, text_format::left, 2, ink16(colour_white), text,
                                     link_club, parent->id);
                // The button has already filled this cell, so the shared text write after the
                // switch must be skipped.
                continue;
            }
            // Clearing is needed because text still holds the row's name from the label cell and
            // would otherwise be printed as the value.
            if (service<TRANSFER_CONTRACT_CALLS>().is_free_transfer_staff(a)) format_message(text, "Given free transfer");
            else text[0] = 0;
            value = text;
            break;
        }
        case row_goals: value = stat_cell(pa, goals_a) + " - " + stat_cell(pb, goals_b); break;
        case row_apps: value = stat_cell(pa, 1) + " - " + stat_cell(pb, 1); break;
        case row_assists: value = stat_cell(pa, 5) + " - " + stat_cell(pb, 5); break;
        case row_mom: value = stat_cell(pa, 12) + " - " + stat_cell(pb, 12); break;
        default: break;
        }
        (void)b;
        sm().add_cell_text(area, 2 * group + 1, r, 0, 0, text_format::left, row.code == row_rating ? 1 : 2, ink16(colour),
                           value.c_str());
    }
}

void attribute_values(const STAFF& person, const PLAYER& player, const STAFF* viewer, std::uint8_t (&values)[32])
{
    // Values are filtered through the viewer's knowledge only when the fog of war option is on and
    // there is a viewer; otherwise the record is read directly. Filtered values may come back as
    // attribute_hidden, which later steps have to test for.
    const bool masking = game_state().fog_of_war_option != 0 && viewer;
    values[0] = 0;
    for (int id = 1; id <= 31; ++id)
        values[id] = masking ? get_player_attribute_as_seen(viewer, &person, id) : get_player_record_attribute(&person, &player, id);
}

}  // namespace

// Scores each position in two steps: a verdict from the ratings, then the weighted attribute gaps
// on top. Strikers rated 18 and 16 start at 4; finishing of 15 against 12 adds 2 x 3, and with the
// rest equal the score is 10, which compare_stars shows as one star for the first player.
COMPARE_VERDICTS compare_players(const PLAYER& a, const PLAYER& b, const std::uint8_t (&va)[32], const std::uint8_t (&vb)[32])
{
    COMPARE_VERDICTS v;
    v.positions[goalkeeper] = plain(a.goalkeeper_rating, b.goalkeeper_rating);
    v.positions[sweeper] = plain(a.sweeper_rating, b.sweeper_rating);
    v.positions[centre_back] = plain(a.defender_rating, b.defender_rating);
    v.positions[full_back] = full_back_rule(a, b);
    v.positions[wing_back] = plain(a.wing_back_rating, b.wing_back_rating);
    v.positions[def_mid] = plain(a.defensive_midfielder_rating, b.defensive_midfielder_rating);
    v.positions[midfielder] = plain(a.midfielder_rating, b.midfielder_rating);
    v.positions[att_mid] = plain(a.attacking_midfielder_rating, b.attacking_midfielder_rating);
    v.positions[winger] = winger_rule(a, b);
    v.positions[striker] = plain(a.striker_rating, b.striker_rating);
    // Strictly above 15 for both, so a rating of exactly 15 does not count here. It only switches
    // the goals row's name.
    v.both_keepers = a.goalkeeper_rating > 15 && b.goalkeeper_rating > 15;
    // Runs over positions that do not apply as well. Their score changes but the applies flag does
    // not, so a score means something only together with its flag.
    for (int position = 0; position < compare_positions; ++position) {
        const POSITION_WEIGHTS& w = weights_of(position);
        int score = v.positions[static_cast<std::size_t>(position)].score;
        for (int id = 1; id <= 31; ++id) {
            // Hidden on either side drops the attribute for both, so the score rests on what is
            // known of the two players alike.
            if (va[id] == attribute_hidden || vb[id] == attribute_hidden) continue;
            // An attribute of weight 2 that the position's set also names counts at 2.
            const int weight = std::count(w.double_weight.begin(), w.double_weight.end(), id) ? 2
                               : std::count(w.single_weight.begin(), w.single_weight.end(), id) ? 1
                                                                                                  : 0;
            score += weight * (va[id] - vb[id]);
        }
        // The sum fits 16 bits: the largest total weight is 18, for the attacking midfielder, so
        // 8-bit values can move a score by at most 18 x 255 = 4590.
        v.positions[static_cast<std::size_t>(position)].score = static_cast<std::int16_t>(score);
    }
    return v;
}

// The bands sit one point lower on the negative side: -6 to 5 is even, 12 gives two stars to the
// first player, but -12 gives the second only one and -13 is needed for two. The limits are tested
// from the top down, so their order matters.
const char* compare_stars(int s, int& side)
{
    side = s >= 6 ? 1 : s <= -7 ? -1 : 0;
    const int m = side > 0 ? s : -s;
    if (side == 0) return "  -";
    if (side > 0 ? m >= 36 : m >= 37) return "  *****";
    if (side > 0 ? m >= 27 : m >= 28) return "  ****";
    if (side > 0 ? m >= 19 : m >= 20) return "  ***";
    if (side > 0 ? m >= 12 : m >= 13) return "  **";
    return "  *";
}

// Uses the same one-point shift: -3 to 2 is the same, 7 is better, while -7 is still marginal and
// -8 is better. The word does not say who leads; that is left to side. Like foot_text, it returns
// a format that needs a string argument.
const char* compare_morale_word(int d, int& side)
{
    side = d >= 3 ? 1 : d <= -4 ? -1 : 0;
    if (d >= 13 || d <= -14) return "Superior<%s - COMMENT - staff morale>";
    if (d >= 7 || d <= -8) return "Better<%s - COMMENT - staff morale>";
    if (d >= 3 || d <= -4) return "Marginal<%s - COMMENT - staff morale>";
    return "Same<%s - COMMENT - staff morale>";
}

// Returns 1 when the screen opened and 0 when a person is missing, both are the same, or the
// screen manager refused.
int open_compare_players_screen()
{
    const STAFF* a = chosen(1);
    const STAFF* b = chosen(2);
    if (!a || !b || a == b) return 0;
    return sm().open_screen(draw_compare_screen, handle_compare_screen_event, 0) ? 1 : 0;
}

void draw_compare_screen()
{
    const DATABASE_TABLES& t = database_tables();
    const STAFF* a = chosen(1);
    const STAFF* b = chosen(2);
    if (!a && !b) return;
    // With only one person left there is nothing to compare, but the menu and the back and next
    // buttons are still drawn so that the user can leave the page.
    if (!a || !b) {
        service<PAGE_FRAME_CALLS>().add_menubar();
        add_back_next_buttons(!sm().at_first_screen(0), !sm().at_last_screen());
        return;
    }
    service<BACKGROUND_SERVICES>().set_staff_background(a, 0, 0);
    char first_name[128] = "", second_name[128] = "", text[600];
    get_staff_name(a, first_name, sizeof first_name, 1);
    get_staff_name(b, second_name, sizeof second_name, 1);
    std::snprintf(text, sizeof text, "%s ~ %s", first_name, second_name);
    // The title area runs from 100 to 790, hence 690. A pair of names that measures this much or
    // more gets font 6 instead of 7.
    const int title_font = font_text_width(4, text) >= 690 ? 6 : 7;
    add_text_area(100, 10, 790, 70, box_opaque_raised, ink16(colour_navy), 1, static_cast<std::int16_t>(title_font),
                  ink16(colour_white), text, {{first_name, link_person, a->id}, {second_name, link_person, b->id}});
    service<PAGE_FRAME_CALLS>().add_menubar();
    char first_word[60] = "", second_word[60] = "";
    const CLUB* first_team = nullptr;
    const CLUB* second_team = nullptr;
    // Both calls must come before the text area below, as they fill the words and teams that its
    // links are made from.
    const std::string left = age_and_nation(*a, first_word, first_team);
    const std::string right = age_and_nation(*b, second_word, second_team);
    std::snprintf(text, sizeof text, "%s ~ %s", left.c_str(), right.c_str());
    // A nation without a team gives a null link word and the id -1, so no team is dereferenced.
    add_text_area(110, 80, 780, 110, 0, 0, 1, 3, ink16(colour_white), text,
                  {{first_team ? first_word : nullptr, link_club, first_team ? first_team->id : -1},
                   {second_team ? second_word : nullptr, link_club, second_team ? second_team->id : -1}});
    const PLAYER* pa = t.players.get(a->player);
    const PLAYER* pb = t.players.get(b->player);
    // The first person decides what the line shows. If he has a player record, both positions are
    // listed, the second blank when the other has none; if not, the line gives the first person's
    // job instead.
    if (pa) {
        char first_position[100] = "", second_position[100] = "";
        get_player_position_text(pa, first_position, sizeof first_position, position_text_short);
        if (pb) get_player_position_text(pb, second_position, sizeof second_position, position_text_short);
        std::snprintf(text, sizeof text, "%s ~ %s", first_position, second_position);
    } else {
        // A club job is preferred, then a national job; -1 stands for neither and becomes
        // Unemployed. A job counts only if the club or side behind it is found in the table.
        const int job = t.clubs.get(a->club) ? a->club_job : t.clubs.get(a->national_side) ? a->national_job : -1;
        format_message(text, job >= 0 ? get_job_name(job, 0, 1, nullptr) : "Unemployed");
    }
    add_text_area(110, 515, 780, 545, 0, 0, 1, 3, ink16(colour_white), text);
    const STAFF* viewer = sm().player().manager;
    // Zeroed first, since a person without a player record never has his array filled.
    std::uint8_t va[32] = {}, vb[32] = {};
    if (pa) attribute_values(*a, *pa, viewer, va);
    if (pb) attribute_values(*b, *pb, viewer, vb);
    COMPARE_VERDICTS verdicts;
    // Stands when the position block is not drawn: the table or message may then reach down to
    // just above the line at 515.
    int table_end = 510;
    const bool generated = a->id >= t.staff.count;
    if (pa && pb && !generated) {
        verdicts = compare_players(*pa, *pb, va, vb);
        draw_position_block(verdicts, first_name, second_name, table_end);
    }
    // The last human_slot_count ids below staff.count. With a count of 1000 and 4 slots these are
    // 996 to 999, and from 1000 upwards the id falls under the generated test above.
    const bool human = a->id >= t.staff.count - t.human_slot_count && a->id < t.staff.count;
    if (a != b && a->club_job != 2 && !human && pa && pb) {
        // Comes after the position block because it uses both results of that step, the keeper
        // flag and the lower edge. A generated first person skips the block but still gets this
        // table.
        draw_attribute_table(*a, *b, *pa, *pb, va, vb, verdicts.both_keepers, table_end);
    } else if (!pa || !pb || a == b || a->club_job == 2 || human) {
        // The condition above is the exact opposite of the table's, so the page shows either the
        // table or this message.
        format_message(text, "Need two players to compare.");
        add_text_area(110, 115, 780, static_cast<std::int16_t>(table_end), 0, 0, 1, 3, ink16(colour_white), text);
    }
    add_back_next_buttons(!sm().at_first_screen(0), !sm().at_last_screen());
}

// The screen has no events of its own; each object is passed to the shared page frame and its
// answer returned unchanged.
std::int32_t handle_compare_screen_event(std::int16_t object) { return service<PAGE_FRAME_CALLS>().frame_event(object); }
