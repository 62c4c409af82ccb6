// Network faults seen by a hosting PC are shown without a box (base/network_fault.h); while a
// RECORDING_REPORTS is alive they are counted here instead, and its clear() starts the count again.
#pragma once

#include <cstddef>

namespace test_support {

std::size_t recorded_network_faults();

}  // namespace test_support
