// What the World Cup's qualifying sections share: the finals they feed, a side's entry into them and its release,
// their group stages and the side lists of their state files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class COMP;
class CUP_STAGE;
struct CLUB;
struct CLUB_COMP;
struct COMP_SCHEDULE;

namespace worldcup {

// The World Cup finals' object, null without one.
COMP* world_cup_object();
// Its record, null without one.
const CLUB_COMP* world_cup_record();

// A side certain of its place: its staff record (of the weight given), its push into the finals and the
// national squads' news. The answer -1 is update_staff_records' own: no fate news.
int enter_world_cup(CLUB& side, std::uint8_t* addressee_kind, std::uint8_t weight = 100);

// A side out of its section: the national squads let its nation go.
void release_side(const CLUB& side);

// A round-robin stage of a section: two meetings, 3 points for a win and 1 for a draw, tie-breaks by goal
// difference, goals and wins, the parent's record, season and scope.
struct SECTION_GROUP {
    int stage = 0;
    std::uint8_t places = 0;          // qualification places
    std::uint8_t playoff_places = 0;  // play-off places below them
    std::uint8_t importance = 15;
    std::int16_t flags = 0;
};
// The stage on its calendar, its fixtures made and announced; null (with a report) for fewer than two sides.
std::unique_ptr<COMP> make_section_group(const COMP& parent, const SECTION_GROUP& group,
                                         std::span<const std::int32_t> clubs, const COMP_SCHEDULE& schedule);

// A knock-out stage of the sides in the parent's stage place `stage` (its record, season and scope; the
// schedule's rounds), empty places walked over: the stage as placed.
CUP_STAGE* place_section_knockout(COMP& parent, int stage, std::span<const std::int32_t> sides,
                                  const COMP_SCHEDULE& schedule, std::int16_t round_code, std::uint8_t importance);

// A section's stage caption being written: the buffer, its size and the grammar of the side it is for (100
// without one).
struct SECTION_CAPTION {
    char* buffer = nullptr;
    std::size_t size = 0;
    int gender = 100;

    // Takes the buffer; false, after a report under the module's name, when it is missing or shorter than 30.
    bool open(char* to, int length, const CLUB* team, const char* module);
    // A caption without the side.
    void say(const char* caption) const;
    // A "Qualified ... For ..." caption: its marker takes the side's grammar.
    void qualified(const char* caption) const;
};

// Reads `count` side ids (-1 for none) from the front of `rest`; false (nothing taken) when short or when an id
// lies outside the club table.
bool read_side_list(std::span<const std::uint8_t>& rest, std::size_t count, std::vector<std::int32_t>& sides);

}  // namespace worldcup
