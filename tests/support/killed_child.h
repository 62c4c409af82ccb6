// Work run in a child process that may be killed part-way (SIGKILL, as a crash or a power cut would stop
// it), to show what the work leaves behind when it stops at any moment.
#pragma once

#include <chrono>
#include <functional>

namespace test_support {

struct CHILD_RUN {
    bool finished = false;  // the work ended on its own (exit code 0) before the kill
    std::chrono::microseconds elapsed{0};
};

// Runs `work` in a forked child and kills the child with SIGKILL once `deadline` has passed (when it is
// still running); waits for it either way.
CHILD_RUN run_in_child_killed_after(const std::function<void()>& work, std::chrono::microseconds deadline);

}  // namespace test_support
