/*
 * Swaps the error-report hooks and the network notice for recorders, and makes folders for tests.
 * Boxes and faults go into file-wide state shared by all RECORDING_REPORTS objects, so creating a
 * nested one empties what the outer had recorded. Each object puts back the hooks it found, so
 * nested ones must end in reverse order.
 */
#include "tests/support/recording_reports.h"

#include <atomic>
#include <cstdlib>
#include <random>

#include "base/network_fault.h"
#include "tests/support/network_notices.h"

namespace test_support {
namespace {

std::vector<RECORDED_BOX> recorded;

void record_box(const char* caption, const char* text)
{
    // A null caption or text is stored as empty, since std::string cannot be built from null.
    recorded.push_back({caption ? caption : "", text ? text : ""});
}

// Network faults are shown without a box: counted apart from the boxes.
std::size_t network_faults = 0;
// Counts living recorders: the first saves the network notice and the last restores it, so an
// inner one's end leaves counting on.
int recording_depth = 0;
NETWORK_NOTICE previous_notice = nullptr;
void record_notice(const char*) { ++network_faults; }

[[noreturn]] void throw_instead_of_exit(int code)
{
    throw FATAL_ERROR_REACHED("FATAL_ERROR, exit code " + std::to_string(code));
}

}  // namespace

RECORDING_REPORTS::RECORDING_REPORTS() : previous_(get_error_report_hooks())
{
    recorded.clear();
    clear_debug_text();
    ERROR_REPORT_HOOKS hooks;
    hooks.message_box = record_box;
    hooks.exit_process = throw_instead_of_exit;
    set_error_report_hooks(hooks);
    if (recording_depth++ == 0) previous_notice = get_network_notice();
    network_faults = 0;
    set_network_notice(record_notice);
}

RECORDING_REPORTS::~RECORDING_REPORTS()
{
    set_error_report_hooks(previous_);
    if (--recording_depth == 0) set_network_notice(previous_notice);
}

const std::vector<RECORDED_BOX>& RECORDING_REPORTS::boxes() const { return recorded; }

std::size_t RECORDING_REPORTS::error_count() const
{
    std::size_t n = 0;
    for (const auto& box : recorded)
        if (box.caption == "Error") ++n;
    return n;
}

void RECORDING_REPORTS::clear()
{
    recorded.clear();
    network_faults = 0;
}

std::size_t recorded_network_faults() { return network_faults; }

TEMP_FOLDER::TEMP_FOLDER(bool in_memory)
{
    static std::atomic<unsigned> counter{0};
    std::random_device device;
    std::error_code error;
    auto base = in_memory && std::filesystem::is_directory("/dev/shm", error) ? std::filesystem::path("/dev/shm")
                                                                              : std::filesystem::temp_directory_path();
    // The counter keeps names within one process apart and the random number those of different
    // processes; create_directory answers false for an existing folder, and another name is tried.
    for (;;) {
        path_ = base / ("tactivo-test-" + std::to_string(device()) + "-" + std::to_string(counter++));
        if (std::filesystem::create_directory(path_)) break;
    }
}

TEMP_FOLDER::~TEMP_FOLDER()
{
    // With an error_code a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path artefact_folder()
{
    const char* env = std::getenv("TACTIVO_ARTEFACTS");
    // An empty variable counts as unset.
    std::filesystem::path folder = env && *env ? env : "artefacts";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

}  // namespace test_support
