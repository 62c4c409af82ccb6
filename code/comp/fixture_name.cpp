/*
 * Builds the display text of a fixture from a competition name, a stage name and a round name,
 * using whichever of them are present. Each part is fetched into its own part_size buffer along
 * with its grammar byte, and format_message joins two or three parts into the caller's buffer; a
 * part standing alone skips the formatting. get_fixture_record_name takes the parts from a stored
 * fixture and passes them to get_fixture_name, while get_stage_round_name works without a
 * competition. No state is kept between calls.
 */
#include "code/comp/fixture_name.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "base/grammar.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/comp/comp_util.h"
#include "code/comp/fix_man.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"

namespace {

constexpr int part_size = 100;

// Copies at most length - 1 bytes of the text and terminates.
void copy_cut(char* text, int length, const char* from)
{
    // The length must be at least 1, as 0 would wrap round to a huge room. A text of 120 bytes
    // copied with length 100 keeps its first 99.
    const std::size_t room = static_cast<std::size_t>(length) - 1;
    const std::size_t size = std::min(std::strlen(from), room);
    std::memmove(text, from, size);
    text[size] = '\0';
}

// A record's name field, which may fill its field without a terminator.
template <std::size_t N>
void copy_name(char (&to)[part_size], const char (&from)[N])
{
    // The size never exceeds 99, so the terminator fits: a 50-byte field is scanned for 50 bytes,
    // one of 100 or more for 99.
    const std::size_t size = strnlen(from, N < part_size ? N : part_size - 1);
    std::memcpy(to, from, size);
    to[size] = '\0';
}

void lower_case(char* text)
{
    // tolower is undefined for negative values other than EOF, so bytes above 127 pass through
    // unsigned char first.
    for (; *text; ++text) *text = static_cast<char>(std::tolower(static_cast<unsigned char>(*text)));
}

// Testing GERMAN_REGIONAL itself keeps a negative id from counting as a match.
bool is_german_regional(const CLUB_COMP* comp) { return comp && GERMAN_REGIONAL >= 0 && comp->id == GERMAN_REGIONAL; }

}  // namespace

int get_fixture_name(const CLUB_COMP* comp, std::int16_t stage_code, std::int16_t round_code, std::int8_t form,
                     char* text, int length)
{
    if (!text || length < 103 || form < fixture_name_full || form > fixture_name_short_short) {
        REPORT_ERROR();
        return 0;
    }
    // The German regional league names its northern and southern sections after their own divisions.
    if (is_german_regional(comp) && stage_code == 1107) {
        // Clearing the stage code leaves the section's stage name out of the text and also makes
        // the next test fail, so at most one swap happens.
        comp = database_tables().comps.get(GERMAN_REGIONAL_DIVISION_NORTH);
        stage_code = 0;
    }
    if (is_german_regional(comp) && stage_code == 1110) {
        comp = database_tables().comps.get(GERMAN_REGIONAL_DIVISION_SOUTH);
        stage_code = 0;
    }
    const std::int8_t round_form = form == fixture_name_short_short ? round_name_short : round_name_full;
    char comp_text[part_size] = {};
    char stage_text[part_size] = {};
    char round_text[part_size] = {};
    std::int8_t comp_gender = 0;
    if (comp) {
        // Name and grammar byte must come from the same form, because the byte describes that
        // wording. Both short forms share the short name.
        if (form == fixture_name_full) {
            copy_name(comp_text, comp->name);
            comp_gender = comp->name_attribute;
        } else {
            copy_name(comp_text, comp->short_name);
            comp_gender = comp->short_name_attribute;
        }
    }
    get_round_name(stage_text, part_size, stage_code, round_form);
    get_round_name(round_text, part_size, round_code, round_form);
    const std::int8_t stage_gender = stage_code ? get_round_name_gender(stage_code, round_form) : 0;
    const std::int8_t round_gender = round_code ? get_round_name_gender(round_code, round_form) : 0;

    // A competition name standing alone keeps its form; it is inflected only when a stage or round
    // follows, and those then go to lower case. The result passes through bent, cut to 99 bytes,
    // so comp_text is not overwritten while it may still be read.
    if (comp && get_language() == LANGUAGE_NORWEGIAN && (stage_code != 0 || round_code != 0)) {
        char bent[part_size];
        copy_cut(bent, part_size, apply_grammar(comp_text, "", "s", 100, 100));
        std::memcpy(comp_text, bent, sizeof comp_text);
        if (stage_code != 0) lower_case(stage_text);
        if (round_code != 0) lower_case(round_text);
    }

    const auto size = static_cast<std::size_t>(length);
    if (comp) {
        // The grammar bytes lead the arguments, twice for each part, and the texts follow in the
        // same order of parts.
        if (stage_code && round_code)
            format_message(text, size, "{}<%s - competition >{} {}<%s - stage>{} {}<%s - round>{}", comp_gender,
                           comp_gender, stage_gender, stage_gender, round_gender, round_gender, comp_text, stage_text,
                           round_text);
        else if (stage_code)
            format_message(text, size, "{}<%s - competition >{} {}<%s - stage>{}", comp_gender, comp_gender,
                           stage_gender, stage_gender, comp_text, stage_text);
        else if (round_code)
            format_message(text, size, "{}<%s - competition >{} {}<%s - round>{}", comp_gender, comp_gender,
                           round_gender, round_gender, comp_text, round_text);
        else
            copy_cut(text, length, comp_text);
    } else if (stage_code && round_code) {
        format_message(text, size, "{}<%s - stage>{} {}<%s - round>{}", stage_gender, stage_gender, round_gender,
                       round_gender, stage_text, round_text);
    } else if (stage_code) {
        copy_cut(text, length, stage_text);
    } else if (round_code) {
        copy_cut(text, length, round_text);
    }
    return 1;
}

std::int8_t get_fixture_name_gender(const CLUB_COMP* comp, std::int16_t stage_code, std::int16_t round_code,
                                    std::int8_t form)
{
    // The last part of the joined name decides, so the form matters only for a competition without
    // stage or round.
    if (round_code != 0) return get_round_name_gender(round_code, round_name_full);
    if (stage_code != 0) return get_round_name_gender(stage_code, round_name_full);
    if (comp) return form == fixture_name_full ? comp->name_attribute : comp->short_name_attribute;
    return 1;
}

int get_fixture_record_name(const FIXTURE* fixture, std::int8_t form, char* text, int length)
{
    if (!fixture || !text || length < 103) {
        REPORT_ERROR();
        return 0;
    }
    const CLUB_COMP* comp = database_tables().comps.get(fixture->comp_id);
    if (!comp) {
        REPORT_ERROR();
        return 0;
    }
    return get_fixture_name(comp, fixture->caption_code, fixture->round_code, form, text, length);
}

int get_stage_round_name(int stage_code, int round_code, char* text, int length, std::int8_t form)
{
    if (!text || length < 200) {
        REPORT_ERROR();
        return 0;
    }
    // Emptied first, so that two zero codes return 0 with an empty text rather than the caller's
    // old one.
    text[0] = '\0';
    // The codes are cut to 16 bits before the zero tests, so 65536 counts as no code.
    const auto stage = static_cast<std::int16_t>(stage_code);
    const auto round = static_cast<std::int16_t>(round_code);
    if (stage != 0 && round != 0) {
        char stage_text[part_size];
        char round_text[part_size];
        get_round_name(stage_text, part_size, stage, form);
        get_round_name(round_text, part_size, round, form);
        const std::int8_t stage_gender = get_round_name_gender(stage, form);
        const std::int8_t round_gender = get_round_name_gender(round, form);
        format_message(text, static_cast<std::size_t>(length), "{}<%s - stage name>{} {}<%s - round name>{}",
                       stage_gender, stage_gender, round_gender, round_gender, stage_text, round_text);
        return 1;
    }
    if (stage != 0) {
        get_round_name(text, length, stage, form);
        return 1;
    }
    if (round != 0) {
        get_round_name(text, length, round, form);
        return 1;
    }
    return 0;
}
