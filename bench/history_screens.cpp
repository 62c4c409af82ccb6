// The written histories on screen: the browser's Nations tab over the shipped histories, built and drawn with its
// list kept (every draw after the first) and with the list read from the folder again (the first draw, after a
// tab change); and England's history pop-up with its text broken into lines.
#include <benchmark/benchmark.h>

#include <string>

#include "base/display/screen_manager.h"
#include "base/os.h"
#include "bench/bench_page.h"
#include "code/award/history/history_text.h"
#include "code/award/screens/history_screens.h"

namespace {

const std::string& shipped_histories()
{
    static const std::string folder = std::string(TACTIVO_DATA_DIR) + "/history";
    return folder;
}

void BM_history_browser(benchmark::State& state)
{
    set_folder_override("ZEV_HISTORY", shipped_histories().c_str());
    const bool reread = state.range(0) != 0;
    bench::page_built_and_drawn(
        state, [] { create_history_browser_screen(history_category::nation); },
        [reread] {
            if (reread) leave_history_browser();
        },
        [] { leave_history_browser(); });
    set_folder_override("ZEV_HISTORY", nullptr);
}
BENCHMARK(BM_history_browser)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_history_popup(benchmark::State& state)
{
    set_folder_override("ZEV_HISTORY", shipped_histories().c_str());
    bench::page_built_and_drawn(
        state, [] { create_history_screen("England"); }, [] {}, [] { leave_history_screen(); });
    set_folder_override("ZEV_HISTORY", nullptr);
}
BENCHMARK(BM_history_popup)->Unit(benchmark::kMicrosecond);

}  // namespace
