/*
 * Forks a child to do the work, polls it until it ends or the deadline passes, then kills and
 * reaps it if needed.
 */
#include "tests/support/killed_child.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

namespace test_support {

CHILD_RUN run_in_child_killed_after(const std::function<void()>& work, std::chrono::microseconds deadline)
{
    using clock = std::chrono::steady_clock;
    CHILD_RUN run;
    const clock::time_point start = clock::now();
    const pid_t child = ::fork();
    if (child < 0) return run;
    if (child == 0) {
        work();
        // _Exit skips exit handlers and stdio flushing, so output buffered before the fork is not
        // written twice.
        std::_Exit(0);
    }
    int status = 0;
    pid_t done = 0;
    while ((done = ::waitpid(child, &status, WNOHANG)) == 0 && clock::now() - start < deadline)
        std::this_thread::sleep_for(std::chrono::microseconds(20));
    if (done == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    // After a kill done is still 0, so finished stays false.
    run.finished = done == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.elapsed = std::chrono::duration_cast<std::chrono::microseconds>(clock::now() - start);
    return run;
}

}  // namespace test_support
