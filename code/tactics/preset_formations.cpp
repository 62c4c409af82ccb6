/*
 * Holds a table of ready-made line-ups and turns its rows into saved tactics files. A row gives a
 * file name, eleven position values and a few team options; make_preset_formation puts them into a
 * default FORMATION, and write_preset_files does so for the rows in turn and saves each result
 * under the row's name. The table is constant and nothing is kept between calls. Position and
 * option values are handed to FORMATION unchanged, so they must be the bits it works with.
 */
#include "code/tactics/preset_formations.h"

#include <string>

#include "code/tactics/formation.h"

namespace {

// Apart from GK, a position is one depth bit joined to one side bit. Depth runs from 0x2 in SWC
// through 0x4, 0x8, 0x10 and 0x20 to 0x40 in the F values; side runs from 0x80 in the L values to
// 0x800 in the R values. MCR is thus 0x400 | 0x10 = 0x0410.
constexpr std::uint16_t GK = 0x0001;
constexpr std::uint16_t SWC = 0x0202;
constexpr std::uint16_t DL = 0x0084, DCL = 0x0104, DC = 0x0204, DCR = 0x0404, DR = 0x0804;
constexpr std::uint16_t DML = 0x0088, DMC = 0x0208, DMR = 0x0808;
constexpr std::uint16_t ML = 0x0090, MCL = 0x0110, MC = 0x0210, MCR = 0x0410, MR = 0x0810;
constexpr std::uint16_t AML = 0x00A0, AMC = 0x0220, AMR = 0x0820;
constexpr std::uint16_t FL = 0x00C0, FCL = 0x0140, FC = 0x0240, FCR = 0x0440, FR = 0x0840;

// Team instruction options.
constexpr std::uint32_t short_passing = 0x2, direct = 0x4, long_ball = 0x8;
// The same bits stand behind the cells of the Team Instructions pop-up, where they form groups of
// alternatives, so a preset names at most one of a group: short_passing or direct, not both.
constexpr std::uint32_t hard = 0x40, press = 0x100, offside = 0x400, counter = 0x1000, behind_ball = 0x4000;
constexpr std::uint32_t defensive = 0x8000, attacking = 0x10000;

}  // namespace

// The place in the list is the slot number, so order matters beyond the shape: slot 1 is DR in
// 442_default but DL in 442_diamond_default. Slot 0 is GK throughout. Keep preset_file_count in
// step with the rows: too many do not compile, too few leave entries with a null file name.
const PRESET_FILE preset_files[preset_file_count] = {
    {"442_default.pct", {GK, DR, DL, DCL, DCR, MCL, MR, MCR, FCL, FCR, ML}, {}},
    {"442_defensive_default.pct", {GK, DR, DL, DCL, DCR, MCL, MR, MCR, FCL, FCR, ML}, {defensive, behind_ball}},
    {"442_push.pct", {GK, DR, DL, DCL, DCR, MCL, MR, MCR, FCL, FCR, ML}, {attacking, press}},
    {"442_diamond_default.pct", {GK, DL, DCL, DCR, DR, DMC, MCL, MCR, AMC, FCL, FCR}, {short_passing}},
    {"343_default.pct", {GK, DCL, DC, DCR, ML, MCL, MCR, MR, FL, FC, FR}, {attacking}},
    {"352_default.pct", {GK, DCL, DC, DCR, ML, MCL, MC, MCR, MR, FCL, FCR}, {}},
    {"352_defensive_default.pct", {GK, DCL, DC, DCR, ML, MCL, MC, MCR, MR, FCL, FCR}, {defensive, behind_ball}},
    {"352_attacking_default.pct", {GK, DCL, DC, DCR, ML, MCL, MC, MCR, MR, FCL, FCR}, {attacking}},
    {"41212_default.pct", {GK, DL, DCL, DCR, DR, DMC, ML, MR, AMC, FCL, FCR}, {short_passing}},
    {"424_default.pct", {GK, DL, DCL, DCR, DR, MCL, MCR, FL, FCL, FCR, FR}, {attacking, direct}},
    {"433_default.pct", {GK, DL, DCL, DCR, DR, MCL, MC, MCR, FL, FC, FR}, {}},
    {"451_default.pct", {GK, DL, DCL, DCR, DR, ML, MCL, MC, MCR, MR, FC}, {}},
    {"532_default.pct", {GK, DL, DCL, DC, DCR, DR, MCL, MC, MCR, FCL, FCR}, {}},
    {"532_defensive_default.pct", {GK, DL, DCL, DC, DCR, DR, MCL, MC, MCR, FCL, FCR}, {defensive, behind_ball}},
    {"532_attacking_default.pct", {GK, DL, DCL, DC, DCR, DR, MCL, MC, MCR, FCL, FCR}, {attacking}},
    {"sweeper_default.pct", {GK, SWC, DCL, DCR, DML, DMR, MCL, MC, MCR, FCL, FCR}, {}},
    {"4132.pct", {GK, DL, DCL, DCR, DR, DMC, ML, MC, MR, FCL, FCR}, {}},
    {"352_v1.pct", {GK, DCL, DC, DCR, DML, DMR, MCL, MC, MCR, FCL, FCR}, {}},
    {"442_v1.pct", {GK, DR, DL, DCL, DCR, MCL, MR, MCR, FCL, FCR, ML}, {direct}},
    {"532_v1.pct", {GK, DL, DCL, DC, DCR, DR, MCL, MC, MCR, FCL, FCR}, {long_ball}},
    {"442_v4.pct", {GK, DR, DL, DCL, DCR, MCL, MR, MCR, FCL, FCR, ML}, {counter}},
    {"532_v2.pct", {GK, DL, DCL, DC, DCR, DR, DMC, MCL, MCR, FCL, FCR}, {defensive}},
    {"532_v3.pct", {GK, DL, DCL, DC, DCR, DR, MCL, MC, MCR, FCL, FCR}, {offside}},
    {"532_v4.pct", {GK, DML, DCL, DC, DCR, DMR, MCL, MC, MCR, FCL, FCR}, {}},
    {"352_v2.pct", {GK, DCL, DC, DCR, ML, MCL, MCR, MR, AMC, FCL, FCR}, {short_passing}},
    {"532_v5.pct", {GK, DL, DCL, DC, DCR, DR, MCL, MC, MCR, FCL, FCR}, {short_passing}},
    {"532_v6.pct", {GK, DL, DCL, DC, DCR, DR, MCL, MC, MCR, FCL, FCR}, {press}},
    {"532_v7.pct", {GK, DL, DCL, DC, DCR, DR, MCL, MC, MCR, FCL, FCR}, {hard}},
    {"532_v9.pct", {GK, DL, DCL, DC, DCR, DR, MCL, MC, MCR, FCL, FCR}, {attacking, counter}},
    {"442_v8.pct", {GK, DL, DCL, DCR, DR, AML, MCL, MCR, AMR, FCL, FCR}, {attacking}},
    {"sweeper_v1.pct", {GK, SWC, DCL, DCR, DML, DMR, MCL, MC, MCR, FCL, FCR}, {defensive, behind_ball}},
    {"defensive_counter.pct", {GK, DL, DCL, DCR, DR, ML, MCL, MC, MCR, MR, FC}, {defensive, counter, behind_ball}},
    {"4312_v1.pct", {GK, DL, DCL, DCR, DR, MCL, MC, MCR, AMC, FCL, FCR}, {short_passing}},
    {"424_v1.pct", {GK, DL, DCL, DCR, DR, MCL, MCR, FL, FCL, FCR, FR}, {attacking, long_ball}},
    {"442_v10.pct", {GK, DR, DL, DCL, DCR, MCL, MR, MCR, FCL, FCR, ML}, {long_ball, hard}},
    {"442_wide.pct", {GK, DR, DL, DCL, DCR, MCL, MR, MCR, FCL, FCR, ML}, {direct, counter}},
    {"451_defensive.pct", {GK, DL, DCL, DCR, DR, ML, MCL, MC, MCR, MR, FC}, {defensive, behind_ball}},
    {"343_defensive.pct", {GK, DCL, DC, DCR, ML, MCL, MCR, MR, FL, FC, FR}, {defensive}},
    {"451_norway.pct", {GK, DL, DCL, DCR, DR, ML, MCL, MC, MCR, MR, FC}, {long_ball, behind_ball}},
};

FORMATION make_preset_formation(const PRESET_FILE& preset)
{
    // Starts from FORMATION's defaults, so a preset with an empty option list keeps the default
    // instructions.
    FORMATION formation;
    for (int slot = 0; slot < 11; ++slot) formation.set_position(slot, preset.positions[slot], 0);
    // Entries a row leaves out are zero and are passed over: 532_v9 sets 0x10000 and 0x1000 and
    // skips the other two.
    for (std::uint32_t option : preset.team_options)
        if (option) formation.set_team_instruction(option);
    // Comes last, so that the grids are built for the finished formation.
    formation.build_zone_grids();
    return formation;
}

int write_preset_files(const char* folder)
{
    int written = 0;
    for (const PRESET_FILE& preset : preset_files) {
        FORMATION formation = make_preset_formation(preset);
        const std::string path = std::string(folder) + "/" + preset.file;
        // A save that fails does not stop the loop. The sum is a count of files as long as
        // save_to_disk gives 1 for a written file and 0 for a failed one.
        written += formation.save_to_disk(path.c_str(), 0, 1);
    }
    return written;
}
