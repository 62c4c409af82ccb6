// Rendering the commentary: a queued event's live line (colours, names, fitting, its sound and its time) and a
// logged event's report text, and the name under which the commentary names a player.
#include <algorithm>
#include <cstring>
#include <vector>

#include "base/display_services.h"
#include "base/grammar.h"
#include "base/langlib.h"
#include "base/report.h"
#include "base/system_queries.h"
#include "base/utils.h"
#include "code/comp/fixture_name.h"
#include "code/database/jobs.h"
#include "code/database/names/person_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/matchday/match_event_config.h"
#include "code/matchday/match_events.h"
#include "code/matchday/match_stats_block.h"
#include "code/services/service_slot.h"

namespace {

constexpr const char* crowd_sound = "fxloop2.wav";
// With a sound_pan of 0 a sound goes left for side 0 and right for side 1; with 2 the sides are
// swapped.
constexpr int pan_left = 0;
constexpr int pan_right = 1;
constexpr int pan_centre = 2;

// Side 0 is the home club, and any other value gives the away club.
const CLUB* block_club(const MATCH_STATS_BLOCK& block, int side)
{
    return database_tables().clubs.get(side == 0 ? block.home_id : block.away_id);
}

// A player line holds indexes of names, not text; `format` selects how format_name_from_indexes
// puts them together.
std::string full_name(const MATCH_PLAYER_LINE& line, int format)
{
    char name[120] = {};
    const std::int32_t first = line.first_name;
    const std::int32_t second = line.second_name;
    const std::int32_t common = line.common_name;
    const std::int32_t person = line.person;
    format_name_from_indexes(first, second, common, name, sizeof name, static_cast<std::uint8_t>(format), person);
    return name;
}

// The referee as a live or report line names him; null for "The referee".
std::string referee_name(const MATCH_STATS_BLOCK& block, int r, bool capital)
{
    // `r` is 0 to 4 from both callers. Outside Italian, 0 gives "Mr" with name format 5, 1 and 2
    // give name format 1, and 3 and 4 fall through to the general wording. In Italian, 0 to 2 give
    // name format 1 without "Mr".
    char text[300] = {};
    // A negative id means no referee; that and a failed lookup both end in the general wording.
    const OFFICIAL* official = block.referee >= 0 ? database_tables().officials.get(block.referee) : nullptr;
    if (official) {
        char name[120] = {};
        if (get_language() == LANGUAGE_ITALIAN) {
            if (r <= 2) {
                get_official_name(official, name, sizeof name, 1);
                return format_message(text, "<%s - referee surname eg Dale Quarmby>", name);
            }
        } else if (r == 0) {
            get_official_name(official, name, sizeof name, 5);
            return format_message(text, "Mr <%s - referee surname eg Quarmby>", name);
        } else if (r <= 2) {
            get_official_name(official, name, sizeof name, 1);
            return format_message(text, "<%s - referee surname eg Dale Quarmby>", name);
        }
    }
    return capital ? format_message(text, "The referee") : format_message(text, "the referee");
}

// Owns the strings that EVENT_TEXT_VALUES only points to. An empty string stands for a name that
// was not found, and its attribute then stays at 100.
struct LINE_NAMES {
    std::string competition;
    int competition_attribute = 100;
    std::string final_name;
    int final_attribute = 100;
    std::string club;
    int club_attribute = 100;
    std::string other_club;
    int other_club_attribute = 100;
};

LINE_NAMES names_for(const MATCH_STATS_BLOCK& block, int side, std::int32_t competition)
{
    LINE_NAMES names;
    if (const CLUB_COMP* comp = competition >= 0 ? database_tables().comps.get(competition) : nullptr) {
        names.competition = comp->name;
        names.competition_attribute = comp->name_attribute;
        char final_name[256] = {};
        // The final's name is kept only when the call succeeds, and its gender is asked for with
        // the same arguments so that the two belong together.
        if (get_fixture_name(comp, 0, 150, 3, final_name, sizeof final_name)) {
            names.final_name = final_name;
            names.final_attribute = get_fixture_name_gender(comp, 0, 150, 3);
        }
    }
    if (const CLUB* club = block_club(block, side)) {
        names.club = club->name;
        names.club_attribute = club->name_attribute;
    }
    if (const CLUB* club = block_club(block, 1 - side)) {
        names.other_club = club->name;
        names.other_club_attribute = club->name_attribute;
    }
    return names;
}

const MATCH_EVENT_VARIANT* event_variant(const MATCH_EVENT& event)
{
    const int id = event_id_of(event);
    // The table's event() does not check its index, so the id has to be in range before it is
    // turned into a number.
    if (id < first_match_event || id > last_match_event) return nullptr;
    const MATCH_EVENT_DEF& def = match_event_table().event(id - first_match_event);
    // A logged variant beyond the event's count now takes the last; a negative one is skipped.
    if (event.variant < 0) return nullptr;
    // With a count of 3, a logged variant 5 becomes 2. The inner max keeps the index at 0 when the
    // count is still 0, as in a table not yet read, and variant() then gives the default.
    return &def.variant(std::min<int>(event.variant, std::max<int>(def.variant_count - 1, 0)));
}

// The text of one part with every token rendered.
std::string render_part(const std::string& text, int part, const MATCH_EVENT& event, const MATCH_STATS_BLOCK& block,
                        std::int32_t competition, bool report, bool short_line, COMMENTARY_RANDOM& random,
                        EVENT_LINE_LOOK& look, int referee_r)
{
    // Must live until rendering is over, because `values` points into these strings.
    const LINE_NAMES names = names_for(block, event.side, competition);
    EVENT_TEXT_VALUES values;
    // An empty name becomes null here, which event_token_text prints as nothing.
    values.competition = names.competition.empty() ? nullptr : names.competition.c_str();
    values.competition_attribute = names.competition_attribute;
    values.final_name = names.final_name.empty() ? nullptr : names.final_name.c_str();
    values.final_attribute = names.final_attribute;
    values.value = event.value;
    values.club = names.club.empty() ? nullptr : names.club.c_str();
    values.club_attribute = names.club_attribute;
    values.other_club = names.other_club.empty() ? nullptr : names.other_club.c_str();
    values.other_club_attribute = names.other_club_attribute;
    values.report = report;
    constexpr int namesake_form = 1;
    return render_event_text_part(text, part, [&](const EVENT_TEXT_TOKEN& token) {
        // Answered here, before event_token_text, so values.referee can stay null.
        if ((token.letter == 'R' || token.letter == 'r') && token.form == 'f') {
            // The referee's name form comes from the line's own numbers.
            return referee_name(block, referee_r, token.letter == 'R');
        }
        std::string player;
        // Cleared for each token, because the string a previous player token pointed to ended with
        // that call.
        values.first_player = values.second_player = nullptr;
        if (token.letter == 'P' || token.letter == 'p') {
            // The first player when asked for and present, else the second; nothing without either.
            if (token.form == '1' && event.first_player >= 0) {
                // The first player is looked up on the event's own side, the second on
                // second_side. The lookup may draw a random number, so the order of the player
                // tokens affects the draws.
                player = get_match_player_name(&block, event.first_player, event.side, short_line, namesake_form, &random);
                values.first_player = player.c_str();
            } else if (event.second_player >= 0 && event.second_side >= 0) {
                player = get_match_player_name(&block, event.second_player, event.second_side, short_line, namesake_form, &random);
                // Only one of the two pointers is set. For form 1 without a first player,
                // event_token_text finds the first one null and uses this one.
                values.second_player = player.c_str();
            } else {
                return std::string{};
            }
        }
        return event_token_text(token, values, look);
    });
}

}  // namespace

// Gives the name in format 5 unless someone else in either club's squad has the same one; then it
// uses namesake_form. The squad lists are searched, not the lines of the match, so a player who
// takes no part can count as a namesake.
std::string get_match_player_name(const MATCH_STATS_BLOCK* block, int line, int side, bool short_line, int namesake_form,
                                  COMMENTARY_RANDOM* random)
{
    if (!block || line < 0 || line >= block_lines || side < 0 || side > 1) return {};
    const MATCH_PLAYER_LINE& player = block->teams[side].lines[line];
    const std::int32_t person = player.person;
    if (person < 0) return {};
    // A draw of 0 in a short line gives name format 1 and skips the search for namesakes. For
    // other lines no number is drawn, so the random sequence does not move.
    if (short_line && random && random->number(5) == 0) return full_name(player, 1);
    const std::string own = full_name(player, 5);
    // Both clubs are searched, because a namesake in the opposing squad makes the name just as
    // unclear.
    for (int s = 0; s < 2; ++s) {
        CLUB* club = database_tables().clubs.get(s == 0 ? block->home_id : block->away_id);
        if (!club) continue;
        // The list answers 1 and leaves its unused places null: every place is looked at.
        STAFF* squad[100] = {};
        if (!get_club_squad_list(club, squad, 1)) continue;
        for (int k = 0; k < 100; ++k) {
            const STAFF* other = squad[k];
            if (!other || other->id == person) continue;
            char name[120] = {};
            // Built in the same format 5 as `own`, without which the comparison would not show a
            // clash.
            format_name_from_indexes(other->first_name, other->second_name, other->common_name, name, sizeof name, 5, other->id);
            if (compare_localised_text(name, own.c_str(), 1) == 0) return full_name(player, namesake_form);
        }
    }
    return own;
}

void MATCH_EVENT_HANDLER::start_crowd()
{
    const int slot = current_event_slot();
    const int channel = service<MATCH_SOUND_CALLS>().play_sound(pan_centre, crowd_sound, true);
    // Anything outside 0 .. event_channel_reserved - 1, a negative answer included, is stored as
    // no channel, and the next show_line then tries to start the crowd again.
    crowd_channel[slot] = channel >= 0 && channel < event_channel_reserved ? static_cast<std::uint8_t>(channel) : event_channel_none;
}

// Keeps the crowd going, then finds the variant, renders and fits the text, plays the event sound
// and sets the display time. The returns for an unknown event, a missing game text or a part
// beyond the last come after the crowd is seen to, but leave `line` and the display time
// untouched.
void MATCH_EVENT_HANDLER::show_line(const MATCH_EVENT* event, const MATCH_STATS_BLOCK* block, std::int32_t competition,
                                    MATCH_LINE_TEXT* line, int width, bool two_lines, int font)
{
    if (!event || !block || !line) return;
    const MATCH_SOUND_CALLS& sounds = service<MATCH_SOUND_CALLS>();
    const int slot = current_event_slot();
    // The crowd plays under every live line.
    std::uint8_t& crowd = crowd_channel[slot];
    // A reference into crowd_channel, so the channel start_crowd stores for the same slot is seen
    // through it.
    if (crowd != event_channel_none && !sounds.is_playing(crowd)) {
        sounds.stop_sound(crowd);
        crowd = event_channel_none;
    }
    if (crowd == event_channel_none) start_crowd();
    // Comes before any rendering, since render_part passes line_random on to the choice of player
    // names.
    seed_lines(*block);

    const int id = event_id_of(*event);
    if (id < first_match_event || id > last_match_event) return;
    const MATCH_EVENT_DEF& def = match_event_table().event(id - first_match_event);
    const MATCH_EVENT_VARIANT* variant = event_variant(*event);
    if (!variant || !variant->game_text) return;
    const std::string& game = *variant->game_text;
    const int part = event->part == event_part_unshown ? 0 : event->part;
    if (part >= count_event_text_parts(game)) return;

    // A hidden event leaves this false, but still goes on to its sound and display time.
    line->set = false;
    if (!def.hidden) {
        EVENT_LINE_LOOK look = EVENT_LINE_LOOK::own_kit;
        // The short-line test: the raw part measured in the font.
        const std::string raw = render_event_text_part(game, part, [](const EVENT_TEXT_TOKEN&) { return std::string{}; });
        const bool short_line = text_width(font, raw.c_str()) < 300;
        const int first = event->first_player;
        const int second = event->second_player;
        const std::int32_t away_id = block->away_id;
        // The side whose colours the line has decides the referee's form with the players.
        std::string text;
        {
            // A first pass just to find an O token: the number for the referee's form depends on
            // the colour side, which must be known before the real rendering starts.
            EVENT_LINE_LOOK probe = EVENT_LINE_LOOK::own_kit;
            render_event_text_part(game, part, [&probe](const EVENT_TEXT_TOKEN& token) {
                if (token.letter == 'O' || token.letter == 'o') probe = EVENT_LINE_LOOK::other_kit;
                return std::string{};
            });
            const int colour_side = probe == EVENT_LINE_LOOK::other_kit ? 1 - event->side : event->side;
            const std::int32_t colour_club = colour_side == 0 ? block->home_id : block->away_id;
            // A missing player counts as -1. Second player 7, no first, away id 120 and colour
            // club 45 add up to 171, so r is 1. The same event thus gets the same form whenever it
            // is drawn.
            const int r = static_cast<int>(((second < 0 ? -1 : second) + (first < 0 ? -1 : first) + away_id + colour_club) % 5);
            // The remainder has the sign of the sum, so -3 is moved up to 2 to keep r within 0..4.
            text = render_part(game, part, *event, *block, competition, false, short_line, line_random, look, r < 0 ? r + 5 : r);
        }
        if (text.size() > longest_event_line) text.resize(longest_event_line);
        std::uint16_t background = 0;
        std::uint16_t colour = 0;
        if (look == EVENT_LINE_LOOK::red || look == EVENT_LINE_LOOK::yellow) {
            background = standard_rgb_to_pixel(0, 0, 0);
            colour = look == EVENT_LINE_LOOK::red ? standard_rgb_to_pixel(255, 0, 0) : standard_rgb_to_pixel(255, 255, 0);
        } else {
            // The kit number must come from the same side as the club, so both use colour_side.
            const int colour_side = look == EVENT_LINE_LOOK::other_kit ? 1 - event->side : event->side;
            get_club_kit_colours(block_club(*block, colour_side), block->teams[colour_side].kit, &background, &colour);
        }
        // Fitting: two lines split near the middle, or the end cut back to a word with "...".
        const int room = width - 16;
        if (text_width(font, text.c_str()) > room) {
            if (two_lines) {
                // The split works on a C string in place, so it gets a copy it may write to. It is
                // handed the text from a fifth of the way in, so in a line of 100 characters the
                // first 20 are out of its reach.
                std::vector<char> buffer(text.begin(), text.end());
                buffer.push_back('\0');
                const std::size_t from = text.size() / 5;
                split_line_at_middle(buffer.data() + from, 1, 1);
                text = buffer.data();
            } else {
                while (!text.empty() && text_width(font, (text + "...").c_str()) > room) text.pop_back();
                // Cutting by characters can leave half a word: "Smith shoots wi" goes back to
                // "Smith shoots". Without a blank the cut stays where it is. The dots were part of
                // the measuring, so adding them keeps the line within the room.
                const std::size_t blank = text.find_last_of(' ');
                if (blank != std::string::npos) text.resize(blank);
                text += "...";
            }
        }
        line->text = text;
        line->text_colour = colour;
        line->background_colour = background;
        line->font = font;
        line->flags = 0x30;
        line->type = def.highlight ? 0x1001 : 1;
        line->set = true;
    }

    // The event sound, with the first part only and never at the faster speeds.
    event_channel[slot] = event_channel_none;
    // An unshown part counts as the first here, as it did when the text was chosen.
    if ((event->part == 0 || event->part == event_part_unshown) && commentary_speed >= 101 && variant->sound[0]) {
        const int pan = def.sound_pan == 0 ? (event->side == 0 ? pan_left : pan_right)
                        : def.sound_pan == 2 ? (event->side == 0 ? pan_right : pan_left)
                                              : pan_centre;
        if (def.tracked_sound) {
            // The slot holds the reserved mark while play_sound runs and is then given the real
            // channel, or none if the answer is out of range.
            event_channel[slot] = event_channel_reserved;
            const int channel = sounds.play_sound(pan, variant->sound, false);
            event_channel[slot] = channel >= 0 && channel < event_channel_reserved ? static_cast<std::uint8_t>(channel)
                                                                                    : event_channel_none;
        } else {
            // An untracked sound is noted once for the whole handler, not by slot, so the next one
            // replaces it.
            shared_channel_ = sounds.play_sound(pan, variant->sound, false);
        }
    }
    shown_at[slot] = static_cast<std::uint32_t>(get_clock_ticks());
    // Multiplied before the division, so the percentage is not lost to rounding: 700 at speed 150
    // gives 1050.
    display_time = variant->display_time * commentary_speed / 100;
}

// False means there is nothing to print for this part, and `text` is then empty, as it is cleared
// before the checks.
bool MATCH_EVENT_HANDLER::get_report_text(const MATCH_EVENT& event, const MATCH_STATS_BLOCK* block, std::int32_t competition,
                                          int part, std::string& text)
{
    text.clear();
    if (!block || part < 0) return false;
    const MATCH_EVENT_VARIANT* variant = event_variant(event);
    if (!variant || !variant->report_text || variant->report_text->empty()) return false;
    const std::string& report = *variant->report_text;
    if (part >= count_event_text_parts(report)) return false;
    seed_lines(*block);
    const int first = event.first_player;
    const int second = event.second_player;
    // Unlike in a live line, no colour club enters the sum: second player 3, no first and away id
    // 52 give 54, so r is 4 and the referee is not named.
    int r = static_cast<int>(((second < 0 ? -1 : second) + (first < 0 ? -1 : first) + block->away_id) % 5);
    if (r < 0) r += 5;
    // Needed by render_part but not read afterwards; in a report the colour tokens leave it
    // unchanged.
    EVENT_LINE_LOOK look = EVENT_LINE_LOOK::own_kit;
    // short_line is false, so get_match_player_name draws no random number for a report.
    text = render_part(report, part, event, *block, competition, true, false, line_random, look, r);
    if (text.size() > longest_event_line) text.resize(longest_event_line);
    return true;
}
