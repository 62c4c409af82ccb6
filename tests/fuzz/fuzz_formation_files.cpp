// The formation file and training schedule file readers on arbitrary bytes: whatever they accept must be
// a formation (or schedule) the game can play with, and must save again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "code/tactics/formation.h"
#include "code/tactics/position_codes.h"
#include "code/tactics/preset_formations.h"
#include "code/tactics/training_schedule.h"
#include "tests/support/recording_reports.h"

namespace {

// The readers take a path, so every input is written to disk and loaded from there, first as a
// formation and then, with the same bytes, as a training schedule. An accepted formation has its
// position codes and points checked and is saved again; an accepted schedule must be sound and
// have a workload of at most 100. The seeds are made by the classes' own save methods and read
// back as bytes. All files lie in one scratch folder kept for the whole process.
const std::string& scratch_folder()
{
    static test_support::TEMP_FOLDER folder(true);
    static const std::string path = folder.path().string();
    return path;
}

// Reads blocks of up to 2048 bytes until fread returns 0. A file that cannot be opened gives an
// empty vector, not a failure.
std::vector<std::uint8_t> read_back(const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        std::uint8_t buffer[2048];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.insert(bytes.end(), buffer, buffer + n);
        std::fclose(file);
    }
    return bytes;
}

// Opening with "wb" empties the file, so a short input leaves no tail of a longer one before it.
// An input of size 0 still makes an empty file, but skips fwrite because data may then be null.
// Failing to open aborts, since the reader would otherwise load the file of an earlier input.
void write(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) std::abort();
    if (size) std::fwrite(data, 1, size, file);
    std::fclose(file);
}

}  // namespace

std::vector<std::vector<std::uint8_t>> tactivo_fuzz_seed_inputs()
{
    static test_support::RECORDING_REPORTS& reports = *new test_support::RECORDING_REPORTS;
    reports.clear();
    const std::string tct = scratch_folder() + "/seed.tct";
    FORMATION formation = make_preset_formation(preset_files[3]);
    // One password character is set, so that the seed has a password that is not empty.
    formation.password[0] = 'p';
    if (!formation.save_to_disk(tct.c_str(), 1, 0)) std::abort();
    const std::string tsh = scratch_folder() + "/seed.tsh";
    TRAINING_SCHEDULE schedule;
    schedule.initialise(2, 1);
    schedule.set_default_name();
    if (!schedule.save_to_file(tsh.c_str())) std::abort();
    return {read_back(tct), read_back(tsh)};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static test_support::RECORDING_REPORTS& reports = *new test_support::RECORDING_REPORTS;
    reports.clear();
    const std::string path = scratch_folder() + "/input.tct";
    write(path, data, size);
    FORMATION formation;
    if (formation.load_from_disk(path.c_str(), 0, 0)) {
        // Each of the eleven slots has 2 * 3 * 4 = 24 points, so 264 points are checked in all.
        for (int slot = 0; slot < 11; ++slot) {
            if (!is_slot_position_code(formation.general_position[slot])) __builtin_trap();
            for (int phase = 0; phase < 2; ++phase)
                for (int row = 0; row < 3; ++row)
                    for (int depth = 0; depth < 4; ++depth) {
                        const std::int32_t point = formation.actual_position[slot][phase][row][depth];
                        // Both limits are allowed values: x = 26 and y = 35 pass, while 27 and 36
                        // trap, which makes a grid of 27 by 36 points.
                        if (point_x(point) < 0 || point_x(point) > 26 || point_y(point) < 0 || point_y(point) > 35) __builtin_trap();
                    }
        }
        // Saved under another name, so the input file stays as it was loaded.
        if (!formation.save_to_disk((scratch_folder() + "/again.tct").c_str(), 1, 0)) __builtin_trap();
    }
    const std::string schedule_path = scratch_folder() + "/input.tsh";
    write(schedule_path, data, size);
    TRAINING_SCHEDULE schedule;
    // The order of the tests matters: the workload is asked for only once the schedule has loaded
    // and been found sound. A refused file ends the check at once.
    if (schedule.load_from_file(schedule_path.c_str()) && (!is_sound_training_schedule(schedule) || schedule.get_workload() > 100))
        __builtin_trap();
    return 0;
}
